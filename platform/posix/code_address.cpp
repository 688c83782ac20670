#include "platform/code_address.h"

#include <link.h>

#include <cstddef>
#include <cstdint>

#include "platform/posix/loaded_segments.h"
#include "platform/posix/memory_regions.h"

namespace platform {

namespace {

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

// How many objects the loader has loaded and unloaded so far: a change in
// either means a cached segment may be gone. Read from the first object,
// which carries the counts for all.
struct LoaderGeneration {
    unsigned long long adds = 0, subs = 0;
    bool operator==(const LoaderGeneration& other) const { return adds == other.adds && subs == other.subs; }
};

int ReadGeneration(dl_phdr_info* object, size_t size, void* context) {
    auto& generation = *static_cast<LoaderGeneration*>(context);
    if (size >= offsetof(dl_phdr_info, dlpi_subs) + sizeof object->dlpi_subs) {
        generation.adds = object->dlpi_adds;
        generation.subs = object->dlpi_subs;
    }
    return 1;
}

LoaderGeneration CurrentGeneration() {
    LoaderGeneration generation;
    dl_iterate_phdr(&ReadGeneration, &generation);
    return generation;
}

// Executable segments of loaded objects that passed the test before, so a
// callback called every frame costs one look at the loader's counts rather
// than a walk of every object's segments. Only positive answers are kept: a
// miss takes the full test, which also sees memory mapped since. A loader
// without the counts (they stay 0) keeps the cache across an unload, which
// glibc has provided since 2.4. One per thread, as the loader's state is.
class ExecutableSegmentCache {
public:
    bool Contains(uintptr_t target) {
        const LoaderGeneration now = CurrentGeneration();
        if (!(now == generation)) {
            generation = now;
            count = 0;
            return false;
        }
        for (uint32_t index = 0; index < count; ++index)
            if (target >= segments[index].begin && target < segments[index].end) return true;
        return false;
    }

    void Add(uintptr_t begin, uintptr_t end) {
        // Beyond the capacity the oldest make room: still correct, only slower.
        segments[next] = {begin, end};
        next = (next + 1) % kCapacity;
        if (count < kCapacity) ++count;
    }

private:
    static constexpr uint32_t kCapacity = 16;
    struct Range {
        uintptr_t begin, end;
    };
    Range segments[kCapacity] = {};
    uint32_t count = 0, next = 0;
    LoaderGeneration generation;
};

thread_local ExecutableSegmentCache segmentCache;

}  // namespace

// The loader's segments answer first: qemu-user (7.2) shows the code of
// loaded programs and libraries without 'x' in its emulated memory map. The
// map still answers for memory no object was loaded into.
bool IsCodeAddress(const void* address) {
    if (address == nullptr) return false;
    const auto target = reinterpret_cast<uintptr_t>(address);
    if (segmentCache.Contains(target)) return true;
    LoadedSegment segment{};
    if (!FindLoadedSegment(target, segment)) return IsExecutableInMemoryMap(target);
    if (segment.executable) segmentCache.Add(segment.begin, segment.end);
    return segment.executable;
}

}  // namespace platform
