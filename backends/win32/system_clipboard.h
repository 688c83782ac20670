// The Windows clipboard's Unicode text, read on the game's own thread
// without waiting: when another program holds the clipboard open, there is
// nothing to paste this time.
#ifndef QUORVEL_PLATFORM_SYSTEM_CLIPBOARD_H
#define QUORVEL_PLATFORM_SYSTEM_CLIPBOARD_H

#include <string>

#include "kernel/clipboard.h"

namespace backends {

class SystemClipboard final : public IClipboard {
public:
    std::string Text() override;
};

}  // namespace backends

#endif
