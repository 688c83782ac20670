// The platform's test that an address is executable code.
#ifndef QUORVEL_PLATFORM_CODE_ADDRESS_H
#define QUORVEL_PLATFORM_CODE_ADDRESS_H

namespace platform {

// True when address lies in committed, executable memory. Null always fails.
// Callbacks supplied by plugins pass this before every call.
bool IsCodeAddress(const void* address);

// The same test for any function pointer.
template <typename Function>
bool IsCallable(Function function) {
    return IsCodeAddress(reinterpret_cast<const void*>(function));
}

}  // namespace platform

#endif
