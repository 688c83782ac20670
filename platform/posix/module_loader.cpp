#include "platform/module_loader.h"

#include <dlfcn.h>

namespace platform {

ModuleHandle FindLoadedModule(const char* name) {
    void* module = dlopen(name, RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD still counts a reference: give it back, the caller takes none.
    if (module != nullptr) dlclose(module);
    return module;
}

ModuleHandle OpenModule(const char* name) {
    NoteModulesChanged();
    return dlopen(name, RTLD_NOW | RTLD_LOCAL);
}

void* FindExport(ModuleHandle module, const char* name) { return dlsym(module, name); }

void CloseModule(ModuleHandle module) {
    NoteModulesChanged();
    if (module != nullptr) dlclose(module);
}

}  // namespace platform
