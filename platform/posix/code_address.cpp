#include "platform/code_address.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace platform {

// Looks the address up in the process's memory map. Reading the map costs a
// few microseconds, paid only where a plugin's callback is about to run.
bool IsCodeAddress(const void* address) {
    if (address == nullptr) return false;
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (maps == nullptr) return true;  // no map to consult: the null test is all there is
    const auto target = reinterpret_cast<uintptr_t>(address);
    bool executable = false;
    char line[512];
    bool atLineStart = true;
    while (std::fgets(line, sizeof line, maps) != nullptr) {
        const bool startsLine = atLineStart;
        atLineStart = std::strchr(line, '\n') != nullptr;
        if (!startsLine) continue;  // the rest of a long path
        uintptr_t begin = 0, end = 0;
        char permissions[5] = {};
        if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %4s", &begin, &end, permissions) != 3) continue;
        if (target >= begin && target < end) {
            executable = permissions[2] == 'x';
            break;
        }
    }
    std::fclose(maps);
    return executable;
}

}  // namespace platform
