/*
 * Wraps a Direct3D 8 device for the host game. Create loads d3d8.dll, calls its Direct3DCreate8
 * and makes a windowed device whose back buffer can be locked. In each frame, Draw clears the back
 * buffer and draws a TriangleList, ReadBackBuffer may copy the picture out, and Present shows it.
 * The lost flag links these calls: Present sets it, both Present and Draw skip their work while it
 * holds, and Draw resets the device once that becomes possible.
 */
#include "tools/hostgame/d3d8_screen.h"

#include <cstdio>

namespace {

using CreateFunction = IDirect3D8*(WINAPI*)(UINT);

// snprintf cuts the text short rather than writing past the 96 bytes.
std::string Failure(const char* what, HRESULT result) {
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (0x%08lX)", what, static_cast<unsigned long>(result));
    return text;
}

}  // namespace

std::unique_ptr<D3D8Screen> D3D8Screen::Create(HWND window, uint32_t width, uint32_t height, std::string& error) {
    // When a later step fails, returning null destroys screen, whose destructor releases what was
    // already acquired in reverse order.
    std::unique_ptr<D3D8Screen> screen(new D3D8Screen);
    screen->library = LoadLibraryA("d3d8.dll");
    if (screen->library == nullptr) {
        error = "cannot load d3d8.dll";
        return nullptr;
    }
    auto create = reinterpret_cast<CreateFunction>(
        reinterpret_cast<void*>(GetProcAddress(screen->library, "Direct3DCreate8")));
    if (create == nullptr) {
        error = "d3d8.dll has no Direct3DCreate8";
        return nullptr;
    }
    screen->direct3d = create(D3D_SDK_VERSION);
    if (screen->direct3d == nullptr) {
        error = "Direct3DCreate8 failed";
        return nullptr;
    }
    if (!screen->CreateDevice(window, width, height, error)) return nullptr;
    return screen;
}

D3D8Screen::~D3D8Screen() {
    if (device != nullptr) device->Release();
    if (direct3d != nullptr) direct3d->Release();
    if (library != nullptr) FreeLibrary(library);
}

bool D3D8Screen::CreateDevice(HWND window, uint32_t width, uint32_t height, std::string& error) {
    D3DDISPLAYMODE mode;
    const HRESULT modeResult = direct3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode);
    if (FAILED(modeResult)) {
        error = Failure("IDirect3D8::GetAdapterDisplayMode", modeResult);
        return false;
    }
    presentation.BackBufferWidth = width;
    presentation.BackBufferHeight = height;
    presentation.BackBufferFormat = mode.Format;  // a windowed device draws in the desktop's format
    presentation.BackBufferCount = 1;
    // With DISCARD, the back buffer's contents are undefined after Present, so ReadBackBuffer has
    // to run between Draw and Present.
    presentation.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentation.hDeviceWindow = window;
    presentation.Windowed = TRUE;
    presentation.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;  // for ReadBackBuffer
    const HRESULT result = direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                                  D3DCREATE_SOFTWARE_VERTEXPROCESSING, &presentation, &device);
    if (FAILED(result)) {
        error = Failure("IDirect3D8::CreateDevice", result);
        return false;
    }
    return true;
}

// Flat colours from the vertices alone.
void D3D8Screen::SetDrawingStates() {
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    // An FVF code selects the fixed-function pipeline, with screen-space positions and a diffuse
    // colour on each vertex.
    device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
}

// What a game that draws textured, translucent things leaves set when it
// presents: the console's background is drawn with the game's blending and
// texture stage settings.
void D3D8Screen::LeaveGameStates() {
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
}

bool D3D8Screen::Reset(uint32_t width, uint32_t height, std::string& error) {
    presentation.BackBufferWidth = width;
    presentation.BackBufferHeight = height;
    const HRESULT result = device->Reset(&presentation);
    if (FAILED(result)) {
        error = Failure("IDirect3DDevice8::Reset", result);
        return false;
    }
    lost = false;
    return true;
}

bool D3D8Screen::Draw(const TriangleList& list, uint32_t clearColour, std::string& error) {
    // For example, Present reports a lost device, so lost is set. Later Draws return true without
    // drawing while the device stays lost. Once the device reports that it can be reset, Draw
    // resets it with the stored size and draws. A failed Reset leaves lost set, so the next Draw
    // tries again.
    if (lost) {
        const HRESULT state = device->TestCooperativeLevel();
        if (state == D3DERR_DEVICELOST) return true;  // nothing to draw on until it comes back
        if (state == D3DERR_DEVICENOTRESET && !Reset(presentation.BackBufferWidth, presentation.BackBufferHeight, error))
            return false;
        lost = false;
    }
    // Only the render target is cleared, since the presentation asks for no depth buffer.
    // BeginScene runs only if Clear succeeded.
    HRESULT result = device->Clear(0, nullptr, D3DCLEAR_TARGET, clearColour, 1.0f, 0);
    if (SUCCEEDED(result)) result = device->BeginScene();
    if (FAILED(result)) {
        error = Failure("clearing the back buffer", result);
        return false;
    }
    // These states are set again each frame because LeaveGameStates, at the end of the previous
    // frame, switched stage 0 to texture modulation.
    SetDrawingStates();
    if (list.TriangleCount() > 0)
        result = device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, list.TriangleCount(), list.Points().data(),
                                         sizeof(ScreenPoint));
    // These two calls run even when drawing failed, so every scene that was begun is also ended.
    LeaveGameStates();
    device->EndScene();
    if (FAILED(result)) error = Failure("IDirect3DDevice8::DrawPrimitiveUP", result);
    return SUCCEEDED(result);
}

bool D3D8Screen::Present(std::string& error) {
    if (lost) return true;
    const HRESULT result = device->Present(nullptr, nullptr, nullptr, nullptr);
    // Success is read from error staying empty, so the caller has to pass error in empty. A lost
    // device leaves it empty and the call returns true.
    if (result == D3DERR_DEVICELOST) lost = true;
    else if (FAILED(result)) error = Failure("IDirect3DDevice8::Present", result);
    return error.empty();
}

bool D3D8Screen::ReadBackBuffer(ScreenImage& image, std::string& error) {
    IDirect3DSurface8* surface = nullptr;
    HRESULT result = device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &surface);
    if (FAILED(result)) {
        error = Failure("IDirect3DDevice8::GetBackBuffer", result);
        return false;
    }
    D3DSURFACE_DESC description;
    D3DLOCKED_RECT locked;
    result = surface->GetDesc(&description);
    // Each row is read as uint32_t values, so only 32-bit formats are accepted. A desktop in
    // another format ends here with an error.
    if (SUCCEEDED(result) && description.Format != D3DFMT_X8R8G8B8 && description.Format != D3DFMT_A8R8G8B8)
        error = "the back buffer's format is not 32-bit RGB";
    else if (SUCCEEDED(result)) result = surface->LockRect(&locked, nullptr, D3DLOCK_READONLY);
    // When only the format check failed, result still holds GetDesc's success, so this branch is
    // reached only by a failed GetDesc or LockRect.
    if (FAILED(result)) error = Failure("locking the back buffer", result);
    if (error.empty()) {
        image.width = description.Width;
        image.height = description.Height;
        image.pixels.resize(size_t{image.width} * image.height);
        for (uint32_t y = 0; y < image.height; ++y) {
            // Rows are stepped by Pitch, which may be larger than width * 4. The mask drops the
            // top byte and leaves 0x00RRGGBB.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch);
            for (uint32_t x = 0; x < image.width; ++x) image.pixels[size_t{y} * image.width + x] = row[x] & 0xFFFFFFu;
        }
        surface->UnlockRect();
    }
    surface->Release();
    return error.empty();
}
