#include "platform/code_patch.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

#include "platform/held_threads.h"

namespace platform {

namespace {

// One VirtualProtect over the range: the previous protection it reports is
// the first page's, and that goes back on the whole range afterwards.
bool CopyUnprotected(void* address, const void* bytes, size_t length) {
    DWORD previous = 0;
    if (!VirtualProtect(address, length, PAGE_EXECUTE_READWRITE, &previous)) return false;
    std::memcpy(address, bytes, length);
    DWORD unused = 0;
    VirtualProtect(address, length, previous, &unused);
    return true;
}

}  // namespace

bool WriteCode(void* address, const void* bytes, size_t length) {
    if (length == 0) return true;
    if (address == nullptr) return false;
    const auto first = reinterpret_cast<uintptr_t>(address);
    return WriteWithThreadsOutside(first, first + length, [&] {
        if (!CopyUnprotected(address, bytes, length)) return false;
        FlushInstructionCache(GetCurrentProcess(), address, length);
        return true;
    });
}

bool WriteProtected(void* address, const void* bytes, size_t length) {
    return length == 0 || (address != nullptr && CopyUnprotected(address, bytes, length));
}

}  // namespace platform
