// Zelkor.dll's entry: every process that maps the library runs it, and only
// the one whose id the loader stored is served, by one kernel.
//
// A serving kernel pins its library: its hooks sit in the game's code and
// device, plugins and the error box's thread run its code, and a FreeLibrary
// must not unmap any of that under them. Detach then comes only at process
// exit, where the kernel is left as it is: the system has ended the other
// threads, releasing DirectInput and Direct3D objects then can hang the game
// on its way out, and the process's end frees everything anyway.
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "dll/hook_info.h"
#include "dll/in_game_kernel.h"
#include "dll/runtime_module.h"

namespace {

// Another copy of the library (another file, or the same one by another
// path) that serves this process already holds the claim: this one stays
// out. The handle is kept for the life of the process.
bool ClaimProcess() {
    char name[64];
    std::snprintf(name, sizeof name, "Local\\Quorvel.Zelkor.%lu", GetCurrentProcessId());
    HANDLE claim = CreateMutexA(nullptr, FALSE, name);
    if (claim == nullptr) return false;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return true;
    CloseHandle(claim);
    return false;
}

bool PinLibrary() {
    HMODULE pinned = nullptr;
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                              reinterpret_cast<const char*>(&ClaimProcess), &pinned) != 0;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH && GetCurrentProcessId() == hookInfo.targetProcessId && ClaimProcess() &&
        PinLibrary()) {
        StartServing(instance, FindRuntimeModule(hookInfo.presentOffset), hookInfo.presentOffset);
    }
    return TRUE;
}
