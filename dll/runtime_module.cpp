/*
 * Finds the base address that the loader's Present offset counts from. FindRuntimeModule takes
 * whichever d3d8.dll GetModuleHandle gives, and only when that module's exported stub is not at
 * base plus offset does it walk every loaded module named d3d8.dll for one whose stub is. The
 * module functions are looked up in kernel32 at run time.
 */
#include "dll/runtime_module.h"

#include <windows.h>

#include <cwchar>

#include "quorvel/loader.h"

namespace {

using EnumModulesFunction = BOOL(WINAPI*)(HANDLE, HMODULE*, DWORD, DWORD*);
using BaseNameFunction = DWORD(WINAPI*)(HANDLE, HMODULE, LPWSTR, DWORD);

// Null when kernel32 lacks the export, so callers check the result before calling it.
template <typename Function>
Function Kernel32Export(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}

bool HasStubAt(HMODULE module, uint32_t presentOffset) {
    const auto stub = reinterpret_cast<uintptr_t>(GetProcAddress(module, QUORVEL_PRESENT_STUB_EXPORT));
    // A missing stub export fails the test. With base 0x10000000 and offset 0x1234, the stub must
    // sit exactly at 0x10001234.
    return stub != 0 && stub == reinterpret_cast<uintptr_t>(module) + presentOffset;
}

// Every module named d3d8.dll, through the functions kernel32 has had since
// Windows 7 (no import of psapi.dll); null when none has the stub there.
HMODULE ModuleWithStubAt(uint32_t presentOffset) {
    const auto enumModules = Kernel32Export<EnumModulesFunction>("K32EnumProcessModules");
    const auto baseName = Kernel32Export<BaseNameFunction>("K32GetModuleBaseNameW");
    HMODULE modules[512];
    DWORD bytes = 0;
    if (enumModules == nullptr || baseName == nullptr ||
        !enumModules(GetCurrentProcess(), modules, sizeof modules, &bytes))
        return nullptr;
    // bytes reports what the whole list needs, which can exceed the array, so only the 512 handles
    // actually filled are walked.
    const DWORD count = bytes / sizeof modules[0] < 512 ? bytes / sizeof modules[0] : 512;
    for (DWORD i = 0; i < count; ++i) {
        wchar_t name[16];
        if (baseName(GetCurrentProcess(), modules[i], name, 16) != 0 && _wcsicmp(name, L"d3d8.dll") == 0 &&
            HasStubAt(modules[i], presentOffset))
            return modules[i];
    }
    return nullptr;
}

}  // namespace

uint8_t* FindRuntimeModule(uint32_t presentOffset) {
    HMODULE named = GetModuleHandleA("d3d8.dll");
    // The handle GetModuleHandle gave stays when it has no stub at the offset and no other
    // d3d8.dll does either.
    if (named != nullptr && !HasStubAt(named, presentOffset)) {
        if (HMODULE stubbed = ModuleWithStubAt(presentOffset)) named = stubbed;
    }
    return reinterpret_cast<uint8_t*>(named);
}
