// Zelkor.dll's entry: every process that maps the library runs it, and only
// the one whose id the loader stored is served.
#include <windows.h>

#include <cstdint>

#include "kernel/host/hook_info.h"
#include "kernel/host/in_game_kernel.h"

// At process exit (reserved not null) the kernel is left as it is: the
// system has ended the other threads, and releasing DirectInput and Direct3D
// objects then can hang the game on its way out. The process's end frees
// everything anyway.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    const bool servedProcess = GetCurrentProcessId() == hookInfo.targetProcessId;
    if (reason == DLL_PROCESS_ATTACH && servedProcess) {
        StartServing(instance, reinterpret_cast<uint8_t*>(GetModuleHandleA("d3d8.dll")), hookInfo.presentOffset);
    } else if (reason == DLL_PROCESS_DETACH && servedProcess && reserved == nullptr) {
        StopServing();
    }
    return TRUE;
}
