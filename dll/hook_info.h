// What the outside loader tells the kernel before the game loads it: where
// the runtime's Present is and which process to serve. The record sits in a
// section of its own that every process mapping the kernel shares, so the
// values the loader stores in its own process are there in the game's.
#ifndef QUORVEL_HOOK_INFO_H
#define QUORVEL_HOOK_INFO_H

#include <cstdint>

#include "quorvel/types.h"

struct HookInfo {
    uint32_t loaderValue;      // the loader's own; never read here
    uint32_t presentOffset;    // from the base of d3d8.dll
    uint32_t targetProcessId;  // the game's
};
static_assert(sizeof(HookInfo) == 12, "the shared section holds exactly this record");

// The one record, zero until SetHookInfo.
extern "C" HookInfo hookInfo;

// Exported by plain name, caller cleans the stack. The argument order is
// the loader's, not the record's.
extern "C" void QUORVEL_CDECL SetHookInfo(uint32_t presentOffset, uint32_t loaderValue, uint32_t targetProcessId);

#endif
