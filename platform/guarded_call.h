// Calls into code the kernel does not own (a plugin's) or must not let end
// the game (its own frame work inside the game's Present), inside a
// structured exception frame: a hardware fault there, or an exception of
// another runtime (MSVC's C++ throw), comes back as a failed call with what
// the fault left, and the game goes on.
//
// The frame is on the stack, so the code's own handlers see its exceptions
// first; a vectored handler would see a plugin's handled first-chance
// exceptions and cannot tell them apart. GCC's own C++ exceptions pass
// through untouched, to the C++ handlers around the call.
//
// Only Windows has such frames. Natively a fault is a signal and stays what
// it is: the call simply runs.
#ifndef QUORVEL_PLATFORM_GUARDED_CALL_H
#define QUORVEL_PLATFORM_GUARDED_CALL_H

#include <cstddef>
#include <cstdint>

namespace platform {

struct Fault {
    static constexpr size_t kMaxParameters = 4;
    static constexpr size_t kMaxRegisters = 18;
    // Words copied from the stack at the fault, where return addresses are.
    static constexpr size_t kStackWords = 256;

    struct Register {
        const char* name;
        uintptr_t value;
    };

    // The arrays are filled only as far as their counts say: a fault is
    // rare, and every guarded call makes a record.
    uint32_t code = 0;
    const void* address = nullptr;
    size_t parameterCount = 0;
    uintptr_t parameters[kMaxParameters];
    size_t registerCount = 0;
    Register registers[kMaxRegisters];
    size_t stackCount = 0;
    uintptr_t stack[kStackWords];
};

// True when the structured frames exist here.
bool FaultsAreContained();

// Runs code(context); false, with fault filled in, when it faulted.
bool CallGuarded(void (*code)(void*), void* context, Fault& fault);

// The same for anything callable.
template <typename Code>
bool RunGuarded(Code& code, Fault& fault) {
    return CallGuarded([](void* context) { (*static_cast<Code*>(context))(); }, &code, fault);
}

}  // namespace platform

#endif
