#include "tools/launch/module_file.h"

#include "tools/launch/launch_error.h"

std::string ModulePath(HMODULE module) {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(module, path, sizeof path);
    if (length == 0 || length >= sizeof path) {
        throw LaunchError("cannot read a module's path: " + SystemErrorText(GetLastError()));
    }
    return std::string(path, length);
}

std::string ModuleDirectory(HMODULE module) {
    std::string path = ModulePath(module);
    return path.substr(0, path.find_last_of("\\/") + 1);
}

std::string FullPath(const std::string& path) {
    char fullPath[MAX_PATH];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof fullPath, fullPath, nullptr);
    return length == 0 || length >= sizeof fullPath ? path : std::string(fullPath, length);
}

Library LoadModule(const std::string& path, const std::string& what) {
    Library module(LoadLibraryA(path.c_str()));
    if (!module) throw LaunchError("cannot load " + what + " " + path + ": " + SystemErrorText(GetLastError()));
    return module;
}
