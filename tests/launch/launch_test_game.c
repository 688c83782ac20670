/* A stand-in game for the launcher's tests. Modes:
 *   d3d8 ARGUMENTS...  idles a while, loads d3d8.dll, makes a device, waits
 *                      for the kernel and writes launch-report.txt in its
 *                      working directory: a kernel that came before the
 *                      runtime, its own Present offset, whether the kernel
 *                      arrived, what the kernel's shared record holds, its
 *                      arguments;
 *   no-d3d8            never loads d3d8.dll and ends after a while;
 *   exit               ends at once with code 7.
 * Present is named here through the C method table, not by slot number,
 * so the launcher's count of the slots is checked too. */
#include <stdio.h>
#include <string.h>

#include <windows.h>
#include <d3d8.h>

enum { kBeforeRuntimeMs = 500, kKernelWaitMs = 20000, kIdleMs = 5000, kPollMs = 20, kExitAtOnceCode = 7 };

typedef IDirect3D8*(WINAPI* Direct3DCreate8Function)(UINT);

/* Present's distance from the base of the d3d8.dll loaded here, or 0. */
static DWORD OwnPresentOffset(void) {
    HMODULE runtime = LoadLibraryA("d3d8.dll");
    if (runtime == NULL) return 0;
    Direct3DCreate8Function create = (Direct3DCreate8Function)(void*)GetProcAddress(runtime, "Direct3DCreate8");
    IDirect3D8* direct3d = create != NULL ? create(D3D_SDK_VERSION) : NULL;
    if (direct3d == NULL) return 0;
    HWND window = CreateWindowExA(0, "STATIC", "launch test game", WS_POPUP, 0, 0, 64, 64, NULL, NULL, NULL, NULL);
    D3DDISPLAYMODE mode;
    D3DPRESENT_PARAMETERS parameters;
    memset(&parameters, 0, sizeof parameters);
    IDirect3DDevice8* device = NULL;
    DWORD offset = 0;
    if (SUCCEEDED(direct3d->lpVtbl->GetAdapterDisplayMode(direct3d, D3DADAPTER_DEFAULT, &mode))) {
        parameters.Windowed = TRUE;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.BackBufferFormat = mode.Format;
        parameters.hDeviceWindow = window;
        if (SUCCEEDED(direct3d->lpVtbl->CreateDevice(direct3d, D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                                     D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device))) {
            offset = (DWORD)((UINT_PTR)device->lpVtbl->Present - (UINT_PTR)GetModuleHandleA("d3d8.dll"));
            device->lpVtbl->Release(device);
        }
    }
    direct3d->lpVtbl->Release(direct3d);
    DestroyWindow(window);
    return offset;
}

static HMODULE WaitForKernel(void) {
    for (DWORD waited = 0; waited < kKernelWaitMs; waited += kPollMs) {
        HMODULE kernel = GetModuleHandleA("Zelkor.dll");
        if (kernel != NULL) return kernel;
        Sleep(kPollMs);
    }
    return NULL;
}

/* The kernel's shared section as this process maps it: three u32, the
 * loader's value, the Present offset, the process id. */
static const DWORD* SharedRecord(HMODULE kernel) {
    const BYTE* base = (const BYTE*)kernel;
    const IMAGE_NT_HEADERS* headers = (const IMAGE_NT_HEADERS*)(base + ((const IMAGE_DOS_HEADER*)base)->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(headers);
    for (WORD index = 0; index < headers->FileHeader.NumberOfSections; ++index, ++section) {
        if (memcmp(section->Name, ".VKLT", 6) == 0) return (const DWORD*)(base + section->VirtualAddress);
    }
    return NULL;
}

static int Report(int argc, char** argv) {
    FILE* report = fopen("launch-report.tmp", "w");
    if (report == NULL) return 2;
    /* Time for a launcher that does not wait for the runtime to show it. */
    Sleep(kBeforeRuntimeMs);
    if (GetModuleHandleA("Zelkor.dll") != NULL) fprintf(report, "kernel arrived before d3d8.dll\n");
    fprintf(report, "present offset 0x%lX\n", (unsigned long)OwnPresentOffset());
    HMODULE kernel = WaitForKernel();
    const DWORD* record = kernel != NULL ? SharedRecord(kernel) : NULL;
    if (kernel == NULL) {
        fprintf(report, "kernel missing\n");
    } else if (record == NULL) {
        fprintf(report, "kernel arrived without its record\n");
    } else {
        fprintf(report, "kernel arrived\nrecord offset 0x%lX\nrecord process %s\n", (unsigned long)record[1],
                record[2] == GetCurrentProcessId() ? "this one" : "another one");
    }
    for (int index = 2; index < argc; ++index) fprintf(report, "argument [%s]\n", argv[index]);
    fclose(report);
    /* Whole or not at all, for the test that polls for it. */
    return MoveFileA("launch-report.tmp", "launch-report.txt") ? 0 : 2;
}

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (strcmp(mode, "d3d8") == 0) return Report(argc, argv);
    if (strcmp(mode, "no-d3d8") == 0) {
        Sleep(kIdleMs);
        return 0;
    }
    if (strcmp(mode, "exit") == 0) return kExitAtOnceCode;
    fprintf(stderr, "usage: launch_test_game d3d8 [ARGUMENTS...] | no-d3d8 | exit\n");
    return 2;
}
