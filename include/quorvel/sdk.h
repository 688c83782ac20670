// Quorvel plugin SDK: everything a plugin includes.
#ifndef QUORVEL_SDK_H
#define QUORVEL_SDK_H

#include "quorvel/types.h"
#include "quorvel/iconsole.h"
#include "quorvel/icmdsystem.h"
#include "quorvel/iplugin.h"

#ifdef __cplusplus
// What crosses the boundary has one layout in the Microsoft ABI and in
// mingw's: an interface is its method table's address alone.
static_assert(sizeof(IConsole) == sizeof(void*), "IConsole is a method table pointer");
static_assert(sizeof(ICmdSystemAccessor) == sizeof(void*), "ICmdSystemAccessor is a method table pointer");
static_assert(sizeof(IPlugin) == sizeof(void*), "IPlugin is a method table pointer");
#endif

#endif
