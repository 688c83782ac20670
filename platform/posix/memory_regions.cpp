/*
 * Looks an address up in /proc/self/maps. The file is read afresh on every call, and the scan
 * stops at the first line whose range holds the address.
 */
#include "platform/posix/memory_regions.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace platform {

RegionLookup FindMemoryRegion(uintptr_t address, MemoryRegion& region) {
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (maps == nullptr) return RegionLookup::kNoMap;
    bool found = false;
    char line[512];
    bool atLineStart = true;
    while (!found && std::fgets(line, sizeof line, maps) != nullptr) {
        const bool startsLine = atLineStart;
        // A line longer than the buffer arrives in pieces. Only a piece that starts a line is
        // parsed, so the tail of a long path is never read as a range.
        atLineStart = std::strchr(line, '\n') != nullptr;
        if (!startsLine) continue;  // the rest of a long path
        uintptr_t begin = 0, end = 0;
        char permissions[5] = {};
        if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %4s", &begin, &end, permissions) != 3) continue;
        if (address < begin || address >= end) continue;
        region = {begin, end, permissions[0] == 'r', permissions[1] == 'w', permissions[2] == 'x'};
        found = true;
    }
    std::fclose(maps);
    return found ? RegionLookup::kFound : RegionLookup::kNotMapped;
}

}  // namespace platform
