#include "tools/launch/module_file.h"

#include "platform/win32/wide_path.h"
#include "tools/launch/launch_error.h"

namespace {

// Longer than MAX_PATH, as the wide functions allow.
constexpr DWORD kPathCapacity = 32768;

}  // namespace

std::string ModulePath(HMODULE module) {
    std::wstring path(kPathCapacity, L'\0');
    DWORD length = GetModuleFileNameW(module, &path[0], kPathCapacity);
    if (length == 0 || length >= kPathCapacity) {
        throw LaunchError("cannot read a module's path: " + SystemErrorText(GetLastError()));
    }
    path.resize(length);
    return platform::Utf8Name(path.c_str());
}

std::string ModuleDirectory(HMODULE module) {
    std::string path = ModulePath(module);
    return path.substr(0, path.find_last_of("\\/") + 1);
}

std::string FileName(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

std::string FullPath(const std::string& path) {
    std::wstring fullPath(kPathCapacity, L'\0');
    DWORD length = GetFullPathNameW(platform::WidePath(path.c_str()).c_str(), kPathCapacity, &fullPath[0], nullptr);
    if (length == 0 || length >= kPathCapacity) return path;
    fullPath.resize(length);
    return platform::Utf8Name(fullPath.c_str());
}

bool FileExists(const std::string& path) {
    return GetFileAttributesW(platform::WidePath(path.c_str()).c_str()) != INVALID_FILE_ATTRIBUTES;
}

Library LoadModule(const std::string& path, const std::string& what) {
    Library module(LoadLibraryW(platform::WidePath(path.c_str()).c_str()));
    if (!module) throw LaunchError("cannot load " + what + " " + path + ": " + SystemErrorText(GetLastError()));
    return module;
}
