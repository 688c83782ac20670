// The kernel's singletons in the game's process, made only in the process
// the loader named. Kept apart from the library entry, which needs
// windows.h: its macros collide with the Direct3D values the kernel's
// drawing code names.
#ifndef QUORVEL_IN_GAME_KERNEL_H
#define QUORVEL_IN_GAME_KERNEL_H

#include <cstdint>

// Makes the kernel's objects and hooks the runtime's Present at runtimeBase +
// presentOffset; runtimeBase is null when d3d8.dll is not loaded. module is
// the kernel library's instance handle. They live to the end of the
// process: the library stays mapped once it serves.
void StartServing(void* module, uint8_t* runtimeBase, uint32_t presentOffset);

#endif
