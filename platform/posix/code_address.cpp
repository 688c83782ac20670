#include "platform/code_address.h"

#include <link.h>

#include <cstdint>

#include "platform/posix/memory_regions.h"

namespace platform {

namespace {

struct SegmentLookup {
    uintptr_t target;
    bool found;
    bool executable;
};

int FindLoadedSegment(dl_phdr_info* object, size_t, void* context) {
    auto& lookup = *static_cast<SegmentLookup*>(context);
    for (ElfW(Half) index = 0; index < object->dlpi_phnum; ++index) {
        const ElfW(Phdr)& segment = object->dlpi_phdr[index];
        if (segment.p_type != PT_LOAD) continue;
        const uintptr_t begin = object->dlpi_addr + segment.p_vaddr;
        if (lookup.target >= begin && lookup.target - begin < segment.p_memsz) {
            lookup.found = true;
            lookup.executable = (segment.p_flags & PF_X) != 0;
            return 1;
        }
    }
    return 0;
}

// Reading the map costs a few microseconds, paid only where a plugin's
// callback is about to run.
bool IsExecutableInMemoryMap(uintptr_t target) {
    MemoryRegion region{};
    switch (FindMemoryRegion(target, region)) {
    case RegionLookup::kFound: return region.executable;
    case RegionLookup::kNotMapped: return false;
    case RegionLookup::kNoMap: break;
    }
    return true;  // no map to consult: the null test is all there is
}

}  // namespace

// The loader's segments answer first: qemu-user (7.2) shows the code of
// loaded programs and libraries without 'x' in its emulated memory map. The
// map still answers for memory no object was loaded into.
bool IsCodeAddress(const void* address) {
    if (address == nullptr) return false;
    SegmentLookup lookup{reinterpret_cast<uintptr_t>(address), false, false};
    dl_iterate_phdr(&FindLoadedSegment, &lookup);
    if (lookup.found) return lookup.executable;
    return IsExecutableInMemoryMap(lookup.target);
}

}  // namespace platform
