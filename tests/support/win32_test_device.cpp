/*
 * Gives tests a shown Win32 window and a windowed Direct3D 8 HAL device on it. Direct3DCreate8 is
 * fetched from d3d8.dll at run time. Win32TestDevice builds its window first, as the first member,
 * then Direct3D, then the device, and stops at the first failure with a message in error. The
 * destructor undoes these steps in reverse. BackBufferPixel reads the back buffer through a
 * read-only lock in SurfacePixel.
 */
#include "tests/support/win32_test_device.h"

#include <cstdio>

namespace {

constexpr char kWindowClass[] = "QuorvelTestWindow";

bool RegisterWindowClass() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWindowClass;
    // A second registration in the same process fails with ERROR_CLASS_ALREADY_EXISTS, which
    // counts as success so that later windows reuse the class.
    return RegisterClassA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// A pixel of a surface of 32-bit pixels.
std::optional<uint32_t> SurfacePixel(IDirect3DSurface8* surface, uint32_t x, uint32_t y) {
    D3DSURFACE_DESC desc{};
    // Only 32-bit formats are read, since the pixel is loaded as a uint32_t. Coordinates outside
    // the surface return none before any lock is taken.
    if (FAILED(surface->GetDesc(&desc)) || x >= desc.Width || y >= desc.Height ||
        (desc.Format != D3DFMT_X8R8G8B8 && desc.Format != D3DFMT_A8R8G8B8))
        return std::nullopt;
    D3DLOCKED_RECT locked{};
    if (FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return std::nullopt;
    // Rows are located by Pitch, the row length in bytes, which can be larger than Width times 4.
    const auto* row = static_cast<const uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    surface->UnlockRect();
    // The top byte is masked off, so X8R8G8B8 and A8R8G8B8 surfaces both give 0x00RRGGBB.
    return pixel & 0x00FFFFFF;
}

}  // namespace

Win32TestWindow::Win32TestWindow(int width, int height) {
    if (!RegisterWindowClass()) return;
    RECT frame{0, 0, width, height};
    // AdjustWindowRect widens the rectangle by the frame and title bar, so the client area comes
    // out as width × height.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    window = CreateWindowExA(0, kWindowClass, "Quorvel test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                             frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    if (window != nullptr) SetForegroundWindow(window);
}

Win32TestWindow::~Win32TestWindow() {
    if (window != nullptr) DestroyWindow(window);
}

ULONG ComReferences(IUnknown* object) {
    object->AddRef();
    // Release returns the count after its own decrement, which equals the count before AddRef.
    return object->Release();
}

Win32TestDevice::Win32TestDevice(int width, int height) : window(width, height) {
    if (window.Handle() == nullptr)
        error = "CreateWindowExA failed";
    else if (CreateDirect3D())
        CreateDevice(width, height);
}

Win32TestDevice::~Win32TestDevice() {
    if (device != nullptr) device->Release();
    if (direct3d != nullptr) direct3d->Release();
    // The library is freed last, because the Release calls above run code from d3d8.dll.
    if (d3d8 != nullptr) FreeLibrary(d3d8);
}

bool Win32TestDevice::CreateDirect3D() {
    using Create = IDirect3D8*(WINAPI*)(UINT);
    d3d8 = LoadLibraryA("d3d8.dll");
    // GetProcAddress returns a generic FARPROC. It is cast through void* to the Direct3DCreate8
    // signature.
    const auto create =
        d3d8 != nullptr ? reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(d3d8, "Direct3DCreate8")))
                        : nullptr;
    if (create != nullptr) direct3d = create(D3D_SDK_VERSION);
    if (direct3d == nullptr) error = "Direct3DCreate8 from d3d8.dll failed";
    return direct3d != nullptr;
}

bool Win32TestDevice::CreateDevice(int width, int height) {
    D3DDISPLAYMODE desktop{};
    if (FAILED(direct3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop))) {
        error = "GetAdapterDisplayMode failed";
        return false;
    }
    // These parameters are kept in a member so that Reset can reuse them.
    parameters = D3DPRESENT_PARAMETERS{};
    parameters.BackBufferWidth = static_cast<UINT>(width);
    parameters.BackBufferHeight = static_cast<UINT>(height);
    // A windowed device's back buffer takes the desktop's format.
    parameters.BackBufferFormat = desktop.Format;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_COPY;
    parameters.hDeviceWindow = window.Handle();
    parameters.Windowed = TRUE;
    parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    const HRESULT result = direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window.Handle(),
                                                  D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device);
    if (FAILED(result)) {
        // On failure the device is set to null, so the destructor, Clear and BackBufferPixel all
        // see no device.
        device = nullptr;
        char text[64];
        std::snprintf(text, sizeof text, "CreateDevice failed: 0x%08lx", static_cast<unsigned long>(result));
        error = text;
    }
    return device != nullptr;
}

bool Win32TestDevice::Clear(D3DCOLOR colour) {
    return device != nullptr && SUCCEEDED(device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0));
}

std::optional<uint32_t> Win32TestDevice::BackBufferPixel(uint32_t x, uint32_t y) {
    IDirect3DSurface8* backBuffer = nullptr;
    if (device == nullptr || FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer)))
        return std::nullopt;
    const std::optional<uint32_t> pixel = SurfacePixel(backBuffer, x, y);
    // Releases the reference that GetBackBuffer added, whether or not the pixel could be read.
    backBuffer->Release();
    return pixel;
}
