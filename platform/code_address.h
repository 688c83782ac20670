// The platform's test that an address is executable code.
#ifndef QUORVEL_PLATFORM_CODE_ADDRESS_H
#define QUORVEL_PLATFORM_CODE_ADDRESS_H

#include <cstdint>

#include "platform/module_loader.h"

namespace platform {

// True when address lies in committed, executable memory. Null always fails.
// Callbacks supplied by plugins pass it before they are called.
bool IsCodeAddress(const void* address);

// The same test for any function pointer.
template <typename Function>
bool IsCallable(Function function) {
    return IsCodeAddress(reinterpret_cast<const void*>(function));
}

// The test of one callback made once and remembered until a library is loaded
// or unloaded through the module loader, the only way a plugin's code comes
// and goes: the test itself is a system call on Windows and a walk of the
// loaded images natively, too dear before every call of a frame callback.
class CodeAddressCheck {
public:
    template <typename Function>
    bool IsCallable(Function function) {
        const auto* address = reinterpret_cast<const void*>(function);
        if (address != checked || generation != ModuleGeneration()) {
            checked = address;
            generation = ModuleGeneration();
            callable = IsCodeAddress(address);
        }
        return callable;
    }

private:
    const void* checked = nullptr;
    uint32_t generation = 0;
    bool callable = false;
};

}  // namespace platform

#endif
