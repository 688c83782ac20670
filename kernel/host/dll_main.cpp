// Zelkor.dll's entry: every process that maps the library runs it, and only
// the one whose id the loader stored is served.
#include <windows.h>

#include <cstdint>

#include "kernel/host/hook_info.h"
#include "kernel/host/in_game_kernel.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    const bool servedProcess = GetCurrentProcessId() == hookInfo.targetProcessId;
    if (reason == DLL_PROCESS_ATTACH && servedProcess) {
        StartServing(instance, reinterpret_cast<uint8_t*>(GetModuleHandleA("d3d8.dll")), hookInfo.presentOffset);
    } else if (reason == DLL_PROCESS_DETACH && servedProcess) {
        StopServing();
    }
    return TRUE;
}
