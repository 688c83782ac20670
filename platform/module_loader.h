// Loading shared libraries at run time: plugins.
#ifndef QUORVEL_PLATFORM_MODULE_LOADER_H
#define QUORVEL_PLATFORM_MODULE_LOADER_H

#include <cstdint>

namespace platform {

// A loaded library; null for none. Its value is also the owner tag of what a
// plugin registers.
using ModuleHandle = void*;

// The library of that name or path if the process has it loaded already,
// matched the way the system matches library names; null otherwise. Takes
// no reference.
ModuleHandle FindLoadedModule(const char* name);
// Loads a library; null on failure.
ModuleHandle OpenModule(const char* name);
// An exported function by its plain name; null when missing.
void* FindExport(ModuleHandle module, const char* name);
// Drops the reference OpenModule took. Null is ignored.
void CloseModule(ModuleHandle module);

// Changes whenever OpenModule or CloseModule is called: what a remembered
// code-address test lasts for.
uint32_t ModuleGeneration();
// For the two sides of OpenModule and CloseModule: moves the generation on.
void NoteModulesChanged();

}  // namespace platform

#endif
