#include "platform/memory_access.h"

#include <windows.h>

#include <cstring>

namespace platform {

namespace {

// True when the program's own image holds every byte of the range as
// writable, executable memory. Under wine the process heap is made before
// any code runs, inside the game's image range, so a host program claims
// the range with a section of its own image instead.
bool IsOwnImageMemory(uintptr_t address, size_t size) {
    const HMODULE program = GetModuleHandleW(nullptr);
    const uintptr_t end = address + size;
    for (uintptr_t next = address; next < end;) {
        MEMORY_BASIC_INFORMATION region;
        if (VirtualQuery(reinterpret_cast<const void*>(next), &region, sizeof region) != sizeof region) return false;
        if (region.Type != MEM_IMAGE || region.AllocationBase != program ||
            (region.Protect != PAGE_EXECUTE_READWRITE && region.Protect != PAGE_EXECUTE_WRITECOPY))
            return false;
        next = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}

// The part of the image lent out, as the system would refuse a second
// mapping of it: one range at a time, the game's.
void* lentImage = nullptr;

constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                            PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
constexpr DWORD kWritable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

// Where the run of committed regions from next on whose protection is one
// of allowed stops, at most at end.
uintptr_t AccessibleEnd(uintptr_t next, uintptr_t end, DWORD allowed) {
    while (next < end) {
        MEMORY_BASIC_INFORMATION region;
        if (VirtualQuery(reinterpret_cast<const void*>(next), &region, sizeof region) != sizeof region) return next;
        if (region.State != MEM_COMMIT || (region.Protect & PAGE_GUARD) || !(region.Protect & allowed)) return next;
        next = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
    }
    return end;
}

}  // namespace

void* MapFixedMemory(uintptr_t address, size_t size) {
    void* wanted = reinterpret_cast<void*>(address);
    if (IsOwnImageMemory(address, size)) {
        if (lentImage != nullptr) return nullptr;
        std::memset(wanted, 0, size);
        lentImage = wanted;
        return wanted;
    }
    // Fails, rather than moving, when any page of the range is taken.
    void* memory = VirtualAlloc(wanted, size, MEM_RESERVE | MEM_COMMIT, PAGE_EXECUTE_READWRITE);
    if (memory != nullptr && memory != wanted) {
        VirtualFree(memory, 0, MEM_RELEASE);
        return nullptr;
    }
    return memory;
}

void UnmapFixedMemory(void* memory, size_t size) {
    if (memory == nullptr) return;
    if (memory != lentImage) {
        VirtualFree(memory, 0, MEM_RELEASE);
        return;
    }
    // The image's memory stays; what was laid out there goes, as it would
    // with the mapping.
    std::memset(memory, 0, size);
    lentImage = nullptr;
}

bool IsReadableMemory(const void* address, size_t size) {
    if (address == nullptr || size == 0) return false;
    const auto first = reinterpret_cast<uintptr_t>(address);
    const uintptr_t end = first + size;
    return end > first && AccessibleEnd(first, end, kReadable) == end;
}

size_t WritableLength(const void* address, size_t most) {
    if (address == nullptr) return 0;
    const auto first = reinterpret_cast<uintptr_t>(address);
    const uintptr_t end = first + most < first ? UINTPTR_MAX : first + most;
    return AccessibleEnd(first, end, kWritable) - first;
}

}  // namespace platform
