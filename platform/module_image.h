// Where the loaded modules (the program and its libraries, as the system's
// loader mapped them) lie, and which parts of them are code: code is
// patched only where a module's image says it is.
#ifndef QUORVEL_PLATFORM_MODULE_IMAGE_H
#define QUORVEL_PLATFORM_MODULE_IMAGE_H

#include <cstddef>
#include <string>

namespace platform {

// The base of the module whose image holds address: the first byte the
// loader mapped of it (on Windows its module handle); null when no
// module's image holds address.
const void* ModuleBaseOf(const void* address);

// True when address..address+length lies inside one executable section
// (segment) of the image of the module based at moduleBase.
bool IsModuleCode(const void* moduleBase, const void* address, size_t length);

// The full file name of the module based at moduleBase, in UTF-8; empty
// when there is none.
std::string ModulePath(const void* moduleBase);
// Its file name without the folder, and its folder with the separator.
std::string ModuleFileName(const void* moduleBase);
std::string ModuleFolder(const void* moduleBase);

}  // namespace platform

#endif
