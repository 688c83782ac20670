#include "platform/module_image.h"

namespace platform {

namespace {

#if defined(_WIN32)
constexpr const char* kSeparators = "\\/";
#else
constexpr const char* kSeparators = "/";
#endif

// Where the file name begins: after the last separator, or at 0.
size_t NameStart(const std::string& path) { return path.find_last_of(kSeparators) + 1; }

}  // namespace

std::string ModuleFileName(const void* moduleBase) {
    const std::string path = ModulePath(moduleBase);
    return path.substr(NameStart(path));
}

std::string ModuleFolder(const void* moduleBase) {
    const std::string path = ModulePath(moduleBase);
    return path.substr(0, NameStart(path));
}

}  // namespace platform
