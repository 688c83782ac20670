/*
 * Finds the loaded object and PT_LOAD segment that hold an address by walking the loader's program
 * headers with dl_iterate_phdr. FindSegment is the callback: it fills the SegmentLookup passed as
 * context, and returning 1 ends the walk at the first match.
 */
#include "platform/posix/loaded_segments.h"

#include <link.h>
#include <unistd.h>

#include <cstddef>

namespace platform {

namespace {

struct SegmentLookup {
    uintptr_t target;
    bool found;
    LoadedSegment segment;
};

// Takes the object's lowest PT_LOAD address, rounds it down to a page and adds the load bias. For
// example, p_vaddr 0x1234 with 4096-byte pages gives dlpi_addr + 0x1000.
uintptr_t ImageBase(const dl_phdr_info& object) {
    uintptr_t lowest = UINTPTR_MAX;
    for (ElfW(Half) index = 0; index < object.dlpi_phnum; ++index) {
        const ElfW(Phdr)& segment = object.dlpi_phdr[index];
        if (segment.p_type == PT_LOAD && segment.p_vaddr < lowest) lowest = segment.p_vaddr;
    }
    const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    return object.dlpi_addr + (lowest & ~(pageSize - 1));
}

int FindSegment(dl_phdr_info* object, size_t, void* context) {
    auto& lookup = *static_cast<SegmentLookup*>(context);
    for (ElfW(Half) index = 0; index < object->dlpi_phnum; ++index) {
        const ElfW(Phdr)& segment = object->dlpi_phdr[index];
        if (segment.p_type != PT_LOAD) continue;
        const uintptr_t begin = object->dlpi_addr + segment.p_vaddr;
        // Subtracting before comparing means begin + p_memsz is never formed, so a segment
        // reaching the top of memory cannot overflow the test.
        if (lookup.target >= begin && lookup.target - begin < segment.p_memsz) {
            lookup.found = true;
            lookup.segment = {begin, begin + segment.p_memsz, (segment.p_flags & PF_X) != 0, ImageBase(*object)};
            return 1;
        }
    }
    return 0;
}

}  // namespace

bool FindLoadedSegment(uintptr_t address, LoadedSegment& segment) {
    SegmentLookup lookup{address, false, {}};
    dl_iterate_phdr(&FindSegment, &lookup);
    if (lookup.found) segment = lookup.segment;
    return lookup.found;
}

}  // namespace platform
