// What a key types under the layout of the game's thread, through
// ToUnicodeEx with the key's scan code and the modifiers held. A dead key's
// accent is kept here, not in the system's state, which the game's own
// message loop shares: the accent is put back just before the next key is
// asked for, so the two compose as the layout says.
#ifndef QUORVEL_PLATFORM_SYSTEM_KEYBOARD_LAYOUT_H
#define QUORVEL_PLATFORM_SYSTEM_KEYBOARD_LAYOUT_H

#include <cstdint>
#include <string>

#include "kernel/keyboard_layout.h"

namespace backends {

class SystemKeyboardLayout final : public IKeyboardLayout {
public:
    // The window whose thread's layout counts; none: the calling thread's.
    void SetGameWindow(void* window) { gameWindow = window; }

    std::string Characters(uint32_t key, const HeldModifiers& held) override;

private:
    struct Stroke {
        unsigned virtualKey = 0;
        unsigned scanCode = 0;
        HeldModifiers held;
    };

    void* gameWindow = nullptr;
    // The dead key whose accent waits for the next key.
    bool deadPending = false;
    Stroke dead;
};

}  // namespace backends

#endif
