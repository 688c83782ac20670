// The loader's record in Zelkor.dll: a section of its own that every
// process mapping the kernel shares, so the values the loader stores in its
// own process are there in the game's.
#ifndef QUORVEL_HOOK_INFO_H
#define QUORVEL_HOOK_INFO_H

#include "quorvel/loader.h"

static_assert(sizeof(HookInfo) == 12, "the shared section holds exactly this record");

// The one record, zero until SetHookInfo.
extern "C" HookInfo hookInfo;

extern "C" void QUORVEL_CDECL SetHookInfo(uint32_t presentOffset, uint32_t loaderValue, uint32_t targetProcessId);

#endif
