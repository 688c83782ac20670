// The process's memory map, as the kernel reports it in /proc/self/maps.
#ifndef QUORVEL_PLATFORM_POSIX_MEMORY_REGIONS_H
#define QUORVEL_PLATFORM_POSIX_MEMORY_REGIONS_H

#include <cstdint>

namespace platform {

struct MemoryRegion {
    uintptr_t begin, end;
    bool readable, writable, executable;
};

enum class RegionLookup { kFound, kNotMapped, kNoMap };

// The mapped region that holds address, when the map can be read and a
// region holds it. Reading the map costs a few microseconds.
RegionLookup FindMemoryRegion(uintptr_t address, MemoryRegion& region);

}  // namespace platform

#endif
