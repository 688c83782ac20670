#include "platform/module_loader.h"

#include <windows.h>

namespace platform {

ModuleHandle FindLoadedModule(const char* name) { return GetModuleHandleA(name); }

ModuleHandle OpenModule(const char* name) {
    NoteModulesChanged();
    return LoadLibraryA(name);
}

void* FindExport(ModuleHandle module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void CloseModule(ModuleHandle module) {
    NoteModulesChanged();
    if (module != nullptr) FreeLibrary(static_cast<HMODULE>(module));
}

}  // namespace platform
