#include "platform/code_patch.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

#include "platform/held_threads.h"

namespace platform {

// One VirtualProtect over the range: the previous protection it reports is
// the first page's, and that goes back on the whole range afterwards.
bool WriteCode(void* address, const void* bytes, size_t length) {
    if (length == 0) return true;
    if (address == nullptr) return false;
    const auto first = reinterpret_cast<uintptr_t>(address);
    return WriteWithThreadsOutside(first, first + length, [&] {
        DWORD previous = 0;
        if (!VirtualProtect(address, length, PAGE_EXECUTE_READWRITE, &previous)) return false;
        std::memcpy(address, bytes, length);
        DWORD unused = 0;
        VirtualProtect(address, length, previous, &unused);
        FlushInstructionCache(GetCurrentProcess(), address, length);
        return true;
    });
}

}  // namespace platform

namespace platform {

bool MakeWritable(void* address, size_t length) {
    DWORD previous = 0;
    return VirtualProtect(address, length, PAGE_EXECUTE_READWRITE, &previous) != 0;
}

}  // namespace platform
