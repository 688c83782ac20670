#include "platform/code_address.h"

#include <cstdint>

#include "platform/posix/memory_regions.h"

namespace platform {

// Paid only where a plugin's callback is about to run.
bool IsCodeAddress(const void* address) {
    if (address == nullptr) return false;
    MemoryRegion region{};
    switch (FindMemoryRegion(reinterpret_cast<uintptr_t>(address), region)) {
    case RegionLookup::kFound: return region.executable;
    case RegionLookup::kNotMapped: return false;
    case RegionLookup::kNoMap: break;
    }
    return true;  // no map to consult: the null test is all there is
}

}  // namespace platform
