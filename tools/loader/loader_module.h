// The loader's own module: the game's d3d8.dll.
#ifndef QUORVEL_LOADER_MODULE_H
#define QUORVEL_LOADER_MODULE_H

#include <windows.h>

HMODULE LoaderModule();

#endif
