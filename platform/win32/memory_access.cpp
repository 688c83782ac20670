#include "platform/memory_access.h"

#include <windows.h>

namespace platform {

void* MapFixedMemory(uintptr_t address, size_t size) {
    void* wanted = reinterpret_cast<void*>(address);
    // Fails, rather than moving, when any page of the range is taken.
    void* memory = VirtualAlloc(wanted, size, MEM_RESERVE | MEM_COMMIT, PAGE_EXECUTE_READWRITE);
    if (memory != nullptr && memory != wanted) {
        VirtualFree(memory, 0, MEM_RELEASE);
        return nullptr;
    }
    return memory;
}

void UnmapFixedMemory(void* memory, size_t) {
    if (memory != nullptr) VirtualFree(memory, 0, MEM_RELEASE);
}

bool IsReadableMemory(const void* address, size_t size) {
    if (address == nullptr || size == 0) return false;
    auto next = reinterpret_cast<uintptr_t>(address);
    const uintptr_t end = next + size;
    if (end < next) return false;
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    while (next < end) {
        MEMORY_BASIC_INFORMATION region;
        if (VirtualQuery(reinterpret_cast<const void*>(next), &region, sizeof region) != sizeof region) return false;
        if (region.State != MEM_COMMIT || (region.Protect & PAGE_GUARD) || !(region.Protect & readable)) return false;
        next = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}

}  // namespace platform
