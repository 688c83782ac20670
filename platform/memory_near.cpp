#include "platform/memory_access.h"

namespace platform {

// Nearest free granules first, below near and then above it. 64 KB is
// Windows' allocation granularity and a whole number of pages elsewhere.
void* MapMemoryNear(const void* near, size_t size) {
    constexpr uintptr_t kStep = 0x10000;
    constexpr uintptr_t kReach = 0x7FF00000;
    const uintptr_t origin = reinterpret_cast<uintptr_t>(near) & ~(kStep - 1);
    for (uintptr_t distance = kStep; distance < kReach; distance += kStep) {
        void* memory = nullptr;
        if (distance < origin) memory = MapFixedMemory(origin - distance, size);
        if (memory == nullptr && origin + distance > origin) memory = MapFixedMemory(origin + distance, size);
        if (memory != nullptr) return memory;
    }
    return nullptr;
}

}  // namespace platform
