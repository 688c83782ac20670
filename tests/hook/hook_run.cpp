#include "tests/hook/hook_run.h"

#include "tests/hook/error_box.h"

void ExpectPresented(HookRun& run, const std::string& which) {
    const HRESULT result = run.screen.Device()->Present(nullptr, nullptr, nullptr, nullptr);
    run.checks.Expect(result == S_OK, which + " returns S_OK, not " + std::to_string(result));
}

void ExpectNoErrorBox(HookRun& run) {
    HWND box = WaitForErrorBox(kNoErrorBoxWaitMs);
    if (!run.checks.Expect(box == nullptr, "no error box; it says: " + (box ? ErrorBoxText(box) : ""))) {
        CloseErrorBox(box);
    }
}

// The device does not tell its parameters: they are those the test device
// makes it with, its back buffer's size and format read back.
HRESULT ResetAsMade(Win32TestDevice& screen) {
    IDirect3DSurface8* backBuffer = nullptr;
    D3DSURFACE_DESC desc{};
    if (FAILED(screen.Device()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer))) return E_FAIL;
    const HRESULT described = backBuffer->GetDesc(&desc);
    backBuffer->Release();
    if (FAILED(described)) return described;
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = desc.Width;
    parameters.BackBufferHeight = desc.Height;
    parameters.BackBufferFormat = desc.Format;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_COPY;
    parameters.hDeviceWindow = screen.Window();
    parameters.Windowed = TRUE;
    parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    return screen.Device()->Reset(&parameters);
}
