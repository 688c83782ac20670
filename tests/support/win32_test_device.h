// Real windows and a real Direct3D 8 device for tests of the Windows code
// (under wine64 on an Xvfb display with GLX). Direct3DCreate8 is looked up
// in d3d8.dll at run time: mingw has no x86_64 import library for it.
#ifndef QUORVEL_TESTS_WIN32_TEST_DEVICE_H
#define QUORVEL_TESTS_WIN32_TEST_DEVICE_H

#include <windows.h>
#include <d3d8.h>

#include <cstdint>
#include <optional>
#include <string>

// A shown top-level window whose client area is width × height, brought to
// the foreground. Null Handle when it could not be made.
class Win32TestWindow {
public:
    Win32TestWindow(int width, int height);
    ~Win32TestWindow();
    Win32TestWindow(const Win32TestWindow&) = delete;
    Win32TestWindow& operator=(const Win32TestWindow&) = delete;

    HWND Handle() const { return window; }

private:
    HWND window = nullptr;
};

// How many references a COM object has; leaves the count as it was.
ULONG ComReferences(IUnknown* object);

// A window and a windowed HAL device on it: back buffer of the window's
// size in the desktop's format, lockable, and copied to the window on
// Present, so it still holds the frame afterwards. (The window's own pixels
// are no help: under wine they show a frame only once the window is mapped,
// some messages later.)
class Win32TestDevice {
public:
    explicit Win32TestDevice(int width = 320, int height = 240);
    ~Win32TestDevice();
    Win32TestDevice(const Win32TestDevice&) = delete;
    Win32TestDevice& operator=(const Win32TestDevice&) = delete;

    // Empty once the device is made, else the step that failed.
    const std::string& Error() const { return error; }
    HWND Window() const { return window.Handle(); }
    IDirect3D8* Direct3D() const { return direct3d; }
    IDirect3DDevice8* Device() const { return device; }

    // Resets the device with the parameters it was made with.
    HRESULT Reset() { return device->Reset(&parameters); }
    // Fills the back buffer with colour (0xAARRGGBB).
    bool Clear(D3DCOLOR colour);
    // A pixel of the back buffer as 0x00RRGGBB; none when it cannot be read
    // (outside, a format of other than 32 bits).
    std::optional<uint32_t> BackBufferPixel(uint32_t x, uint32_t y);

private:
    bool CreateDirect3D();
    bool CreateDevice(int width, int height);

    Win32TestWindow window;
    HMODULE d3d8 = nullptr;
    IDirect3D8* direct3d = nullptr;
    IDirect3DDevice8* device = nullptr;
    D3DPRESENT_PARAMETERS parameters{};
    std::string error;
};

#endif
