// The host game's Direct3D 8 device on its window: d3d8.dll found by the
// normal search and bound at run time (mingw has no x86_64 import library
// for it), a windowed HAL device with software vertex processing.
#ifndef QUORVEL_HOSTGAME_D3D8_SCREEN_H
#define QUORVEL_HOSTGAME_D3D8_SCREEN_H

#include <windows.h>

#include <d3d8.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/hostgame/triangle_list.h"

// Pixels as 0x00RRGGBB, rows from the top.
struct ScreenImage {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

class D3D8Screen {
public:
    // Null, with error set, when there is no device to be had.
    static std::unique_ptr<D3D8Screen> Create(HWND window, uint32_t width, uint32_t height, std::string& error);
    ~D3D8Screen();
    D3D8Screen(const D3D8Screen&) = delete;
    D3D8Screen& operator=(const D3D8Screen&) = delete;

    // The same presentation with a back buffer of the new size.
    bool Reset(uint32_t width, uint32_t height, std::string& error);
    // Clears to clearColour and draws the triangles into the back buffer.
    bool Draw(const TriangleList& list, uint32_t clearColour, std::string& error);
    bool Present(std::string& error);
    // The back buffer as drawn, before Present.
    bool ReadBackBuffer(ScreenImage& image, std::string& error);

private:
    D3D8Screen() = default;
    bool CreateDevice(HWND window, uint32_t width, uint32_t height, std::string& error);
    void SetDrawingStates();
    void LeaveGameStates();

    HMODULE library = nullptr;
    IDirect3D8* direct3d = nullptr;
    IDirect3DDevice8* device = nullptr;
    D3DPRESENT_PARAMETERS presentation{};
    bool lost = false;
};

#endif
