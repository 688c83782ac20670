/* A Direct3D 8 wrapper as the tests meet one: a d3d8.dll that passes every
 * call to the system's runtime but gives the devices a method table of its
 * own, whose Present and Reset are code in this module (exported as
 * WrapperPresent, so a test can find its place). The environment makes it
 * misbehave: QUORVEL_WRAPPER_FAIL=device, it makes no device at all;
 * QUORVEL_WRAPPER_NEXT=by-name, it loads the next runtime as "d3d8.dll",
 * which is the loader again when the loader chains to it;
 * QUORVEL_WRAPPER_TABLE=per-device, each device gets a copy of the table of
 * its own, freed with the device. */
#include <string.h>

#include <windows.h>
#include <d3d8.h>

typedef IDirect3D8*(WINAPI* Direct3DCreate8Function)(UINT);
typedef HRESULT(WINAPI* CreateDeviceFunction)(IDirect3D8*, UINT, D3DDEVTYPE, HWND, DWORD, D3DPRESENT_PARAMETERS*,
                                              IDirect3DDevice8**);
typedef HRESULT(WINAPI* PresentFunction)(IDirect3DDevice8*, const RECT*, const RECT*, HWND, const RGNDATA*);
typedef HRESULT(WINAPI* ResetFunction)(IDirect3DDevice8*, D3DPRESENT_PARAMETERS*);
typedef ULONG(WINAPI* ReleaseFunction)(IDirect3DDevice8*);

/* One table for every device, as runtimes keep theirs. */
static IDirect3DDevice8Vtbl deviceMethods;
static IDirect3D8Vtbl direct3dMethods;
static PresentFunction runtimePresent;
static ResetFunction runtimeReset;
static ReleaseFunction runtimeRelease;
static CreateDeviceFunction runtimeCreateDevice;

HRESULT WINAPI WrapperPresent(IDirect3DDevice8* device, const RECT* source, const RECT* destination, HWND window,
                              const RGNDATA* dirtyRegion) {
    return runtimePresent(device, source, destination, window, dirtyRegion);
}

static HRESULT WINAPI WrapperReset(IDirect3DDevice8* device, D3DPRESENT_PARAMETERS* parameters) {
    return runtimeReset(device, parameters);
}

static BOOL EnvironmentSays(const char* name, const char* wanted) {
    char value[16];
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value && strcmp(value, wanted) == 0;
}

static ULONG WINAPI WrapperRelease(IDirect3DDevice8* device) {
    IDirect3DDevice8Vtbl* methods = device->lpVtbl;
    ULONG count = runtimeRelease(device);
    if (count == 0 && methods != &deviceMethods) HeapFree(GetProcessHeap(), 0, methods);
    return count;
}

static IDirect3DDevice8Vtbl* MethodsForNewDevice(void) {
    if (!EnvironmentSays("QUORVEL_WRAPPER_TABLE", "per-device")) return &deviceMethods;
    IDirect3DDevice8Vtbl* own = HeapAlloc(GetProcessHeap(), 0, sizeof *own);
    if (own != NULL) *own = deviceMethods;
    return own;
}

static HRESULT WINAPI WrapperCreateDevice(IDirect3D8* direct3d, UINT adapter, D3DDEVTYPE type, HWND window,
                                          DWORD flags, D3DPRESENT_PARAMETERS* parameters,
                                          IDirect3DDevice8** device) {
    if (EnvironmentSays("QUORVEL_WRAPPER_FAIL", "device")) return D3DERR_NOTAVAILABLE;
    HRESULT result = runtimeCreateDevice(direct3d, adapter, type, window, flags, parameters, device);
    if (FAILED(result)) return result;
    if (runtimePresent == NULL) {
        deviceMethods = *(*device)->lpVtbl;
        runtimePresent = deviceMethods.Present;
        runtimeReset = deviceMethods.Reset;
        deviceMethods.Present = WrapperPresent;
        deviceMethods.Reset = WrapperReset;
        runtimeRelease = deviceMethods.Release;
        deviceMethods.Release = WrapperRelease;
    }
    IDirect3DDevice8Vtbl* methods = MethodsForNewDevice();
    if (methods == NULL) {
        runtimeRelease(*device);
        *device = NULL;
        return E_OUTOFMEMORY;
    }
    (*device)->lpVtbl = methods;
    return result;
}

static HMODULE LoadNextRuntime(void) {
    char path[MAX_PATH];
    if (EnvironmentSays("QUORVEL_WRAPPER_NEXT", "by-name")) return LoadLibraryA("d3d8.dll");
    UINT length = GetSystemDirectoryA(path, MAX_PATH - sizeof "\\d3d8.dll");
    if (length == 0 || length >= MAX_PATH - sizeof "\\d3d8.dll") return NULL;
    strcat(path, "\\d3d8.dll");
    return LoadLibraryA(path);
}

IDirect3D8* WINAPI Direct3DCreate8(UINT sdkVersion) {
    HMODULE runtime = LoadNextRuntime();
    Direct3DCreate8Function create =
        runtime != NULL ? (Direct3DCreate8Function)(void*)GetProcAddress(runtime, "Direct3DCreate8") : NULL;
    IDirect3D8* direct3d = create != NULL ? create(sdkVersion) : NULL;
    if (direct3d == NULL) return NULL;
    if (runtimeCreateDevice == NULL) {
        direct3dMethods = *direct3d->lpVtbl;
        runtimeCreateDevice = direct3dMethods.CreateDevice;
        direct3dMethods.CreateDevice = WrapperCreateDevice;
    }
    direct3d->lpVtbl = &direct3dMethods;
    return direct3d;
}
