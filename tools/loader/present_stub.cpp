#include "tools/loader/present_stub.h"

#include <windows.h>
#include <d3d8.h>

#include "quorvel/loader.h"

namespace {

using PresentFunction = HRESULT(STDMETHODCALLTYPE*)(IDirect3DDevice8*, const RECT*, const RECT*, HWND,
                                                    const RGNDATA*);

PresentFunction nextPresent = nullptr;

}  // namespace

// Exported by this name: where the game's process has a second module named
// d3d8.dll, the kernel finds the loader by it.
extern "C" HRESULT STDMETHODCALLTYPE QuorvelPresentStub(IDirect3DDevice8* device, const RECT* source,
                                                        const RECT* destination, HWND window,
                                                        const RGNDATA* dirtyRegion) {
    return nextPresent(device, source, destination, window, dirtyRegion);
}

namespace {

// Writable, and still executable where the page was: a table may share its
// page with code, which must not stop running while the entry is written.
DWORD WritableProtection(const void* address) {
    constexpr DWORD kExecutable = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    MEMORY_BASIC_INFORMATION page = {};
    if (VirtualQuery(address, &page, sizeof page) == 0) return PAGE_READWRITE;
    return (page.Protect & kExecutable) != 0 ? PAGE_EXECUTE_READWRITE : PAGE_READWRITE;
}

}  // namespace

const void* PresentStubCode() { return reinterpret_cast<const void*>(&QuorvelPresentStub); }

bool IsSharedMethodTable(void** methods) {
    // Any module, not only the runtime's: a wrapper that leaves devices
    // alone hands out the system runtime's table, which is as shared.
    HMODULE owner = nullptr;
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<const char*>(&methods[QUORVEL_PRESENT_SLOT]), &owner) != FALSE;
}

bool RoutePresentThroughStub(void** methods) {
    void** entry = &methods[QUORVEL_PRESENT_SLOT];
    DWORD protection = 0;
    if (!VirtualProtect(entry, sizeof *entry, WritableProtection(entry), &protection)) return false;
    nextPresent = reinterpret_cast<PresentFunction>(*entry);
    *entry = reinterpret_cast<void*>(&QuorvelPresentStub);
    VirtualProtect(entry, sizeof *entry, protection, &protection);
    return true;
}
