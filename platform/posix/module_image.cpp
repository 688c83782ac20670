/*
 * Answers questions about loaded modules through FindLoadedSegment. A module is named by its image
 * base: its lowest loadable segment, rounded down to a page.
 */
#include "platform/module_image.h"

#include <dlfcn.h>

#include <cstdint>

#include "platform/posix/loaded_segments.h"

namespace platform {

const void* ModuleBaseOf(const void* address) {
    LoadedSegment segment{};
    if (address == nullptr || !FindLoadedSegment(reinterpret_cast<uintptr_t>(address), segment)) return nullptr;
    return reinterpret_cast<const void*>(segment.imageBase);
}

bool IsModuleCode(const void* moduleBase, const void* address, size_t length) {
    const auto first = reinterpret_cast<uintptr_t>(address);
    LoadedSegment segment{};
    // The address counts as code only in an executable segment of the same module, with all length
    // bytes before that segment's end. A length of 0 passes.
    return moduleBase != nullptr && address != nullptr && FindLoadedSegment(first, segment) && segment.executable &&
           reinterpret_cast<const void*>(segment.imageBase) == moduleBase && length <= segment.end - first;
}

std::string ModulePath(const void* moduleBase) {
    Dl_info info{};
    if (moduleBase == nullptr || dladdr(moduleBase, &info) == 0 || info.dli_fname == nullptr) return "";
    return info.dli_fname;
}

}  // namespace platform
