// Receiver of the keyboard's events: the console's handler while the console
// is open, the key-binding handler while it is closed.
#ifndef QUORVEL_KEY_HANDLER_H
#define QUORVEL_KEY_HANDLER_H

#include <cstdint>

#include "kernel/key_codes.h"

// Key codes are DirectInput keyboard scan codes, 0 to 255. An event carries
// nothing else: handlers track modifier keys from their own events.
class IKeyHandler {
public:
    // The key went down, or is being auto-repeated.
    virtual void OnKeyDown(uint32_t key) = 0;
    virtual void OnKeyUp(uint32_t key) = 0;

protected:
    ~IKeyHandler() = default;
};

#endif
