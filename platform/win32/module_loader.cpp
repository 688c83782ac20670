/*
 * Thin wrappers over module loading that convert UTF-8 names to wide paths. A null name finds the
 * program itself, and opening or closing a module first calls NoteModulesChanged.
 */
#include "platform/module_loader.h"

#include <windows.h>

#include "platform/win32/wide_path.h"

namespace platform {

ModuleHandle FindLoadedModule(const char* name) { return name != nullptr ? GetModuleHandleW(WidePath(name).c_str()) : GetModuleHandleW(nullptr); }

ModuleHandle OpenModule(const char* name) {
    NoteModulesChanged();
    return LoadLibraryW(WidePath(name).c_str());
}

void* FindExport(ModuleHandle module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void CloseModule(ModuleHandle module) {
    NoteModulesChanged();
    if (module != nullptr) FreeLibrary(static_cast<HMODULE>(module));
}

}  // namespace platform
