// The loader's view of what it mapped: each loaded object's loadable
// segments, which say what is code even where qemu-user's memory map does
// not.
#ifndef QUORVEL_PLATFORM_POSIX_LOADED_SEGMENTS_H
#define QUORVEL_PLATFORM_POSIX_LOADED_SEGMENTS_H

#include <cstdint>

namespace platform {

struct LoadedSegment {
    uintptr_t begin, end;
    bool executable;
    // The first page of the object's image: the program's or library's base.
    uintptr_t imageBase;
};

// The loadable segment of a loaded object that holds address; false when
// none does.
bool FindLoadedSegment(uintptr_t address, LoadedSegment& segment);

}  // namespace platform

#endif
