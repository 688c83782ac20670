#include "platform/memory_access.h"

#include <sys/mman.h>

#include "platform/posix/memory_regions.h"

#ifndef MAP_FIXED_NOREPLACE
#define MAP_FIXED_NOREPLACE 0x100000
#endif

namespace platform {

void* MapFixedMemory(uintptr_t address, size_t size) {
    void* wanted = reinterpret_cast<void*>(address);
    void* memory = mmap(wanted, size, PROT_READ | PROT_WRITE | PROT_EXEC,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    // Kernels older than 4.17 take the flag as a hint and map elsewhere.
    if (memory != wanted) {
        munmap(memory, size);
        return nullptr;
    }
    return memory;
}

void UnmapFixedMemory(void* memory, size_t size) {
    if (memory != nullptr) munmap(memory, size);
}

namespace {

// Where the run of mapped regions from next on that can be read (and, when
// asked, written) stops, at most at end. Adjacent mappings may split a range.
uintptr_t AccessibleEnd(uintptr_t next, uintptr_t end, bool writable) {
    while (next < end) {
        MemoryRegion region{};
        if (FindMemoryRegion(next, region) != RegionLookup::kFound || !region.readable) return next;
        if (writable && !region.writable) return next;
        next = region.end;
    }
    return end;
}

}  // namespace

bool IsReadableMemory(const void* address, size_t size) {
    if (address == nullptr || size == 0) return false;
    const auto first = reinterpret_cast<uintptr_t>(address);
    const uintptr_t end = first + size;
    return end > first && AccessibleEnd(first, end, false) == end;
}

size_t WritableLength(const void* address, size_t most) {
    if (address == nullptr) return 0;
    const auto first = reinterpret_cast<uintptr_t>(address);
    const uintptr_t end = first + most < first ? UINTPTR_MAX : first + most;
    return AccessibleEnd(first, end, true) - first;
}

}  // namespace platform
