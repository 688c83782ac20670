// Where the loader's Present offset counts from: the module the game's
// process knows as d3d8.dll. Two modules may carry that name (a loader in
// front of a runtime it loaded by full path), and GetModuleHandle then gives
// either. A loader that sends Present through a stub of its own exports the
// stub by name (quorvel/loader.h), and the module whose stub lies at the
// offset is the one; otherwise the one GetModuleHandle gives.
#ifndef QUORVEL_RUNTIME_MODULE_H
#define QUORVEL_RUNTIME_MODULE_H

#include <cstdint>

// Null when no d3d8.dll is loaded. Safe under the loader lock.
uint8_t* FindRuntimeModule(uint32_t presentOffset);

#endif
