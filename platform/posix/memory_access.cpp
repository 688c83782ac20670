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

bool IsReadableMemory(const void* address, size_t size) {
    if (address == nullptr || size == 0) return false;
    uintptr_t next = reinterpret_cast<uintptr_t>(address);
    const uintptr_t end = next + size;
    if (end < next) return false;
    // Walk the regions the range spans: adjacent mappings may split it.
    while (next < end) {
        MemoryRegion region{};
        if (FindMemoryRegion(next, region) != RegionLookup::kFound || !region.readable) return false;
        next = region.end;
    }
    return true;
}

}  // namespace platform
