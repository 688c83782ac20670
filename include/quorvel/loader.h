// The contract between a loader and the kernel Zelkor.dll: what a program
// that brings the kernel into the game tells it first, and where in the
// Direct3D 8 device the kernel works.
//
// A loader calls the kernel's export SetHookInfo before the kernel's entry
// point runs in the game's process. The values land in a record in a
// section that every process mapping the same Zelkor.dll file shares, and
// only while one maps it: the kernel reads them when the game loads it.
// The kernel then patches d3d8.dll as the game's process names it
// (GetModuleHandle("d3d8.dll")) at its base plus the Present offset: that
// address must be code inside that very module. A loader that is itself
// the process's d3d8.dll and sends Present through a stub of its own
// exports the stub as QUORVEL_PRESENT_STUB_EXPORT: where two modules are
// named d3d8.dll, the kernel takes the one whose stub lies at the offset.
#ifndef QUORVEL_LOADER_H
#define QUORVEL_LOADER_H

#include <stdint.h>

#include "quorvel/types.h"

// The shared record: 12 bytes, laid out as stored files and loaders expect.
typedef struct HookInfo {
    uint32_t loaderValue;     // the loader's own; never read by the kernel
    uint32_t presentOffset;   // from the base of d3d8.dll
    uint32_t targetProcessId; // the game's
} HookInfo;

// Exported by plain name, caller cleans the stack. The argument order is
// the loader's, not the record's.
#define QUORVEL_SET_HOOK_INFO_EXPORT "SetHookInfo"
typedef void(QUORVEL_CDECL* SetHookInfoFunction)(uint32_t presentOffset, uint32_t loaderValue,
                                                 uint32_t targetProcessId);

#define QUORVEL_PRESENT_STUB_EXPORT "QuorvelPresentStub"

// Zero-based places of IDirect3DDevice8::Reset and ::Present in the
// device's method table.
enum { QUORVEL_RESET_SLOT = 14, QUORVEL_PRESENT_SLOT = 15 };

#endif
