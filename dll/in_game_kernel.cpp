#include "dll/in_game_kernel.h"

#include <new>
#include <string>

#include "kernel/service/game_memory.h"
#include "kernel/service/in_game_service.h"
#include "platform/image_decoder.h"
#include "platform/module_image.h"
#include "platform/tick_count.h"
#include "backends/win32/d3d8_graphics_device.h"
#include "backends/win32/dinput_keyboard.h"
#include "backends/win32/gdi_glyph_rasteriser.h"
#include "backends/win32/system_clipboard.h"
#include "backends/win32/system_keyboard_layout.h"
#include "backends/win32/thread_message_box.h"

namespace {

// Keys count while the window the game's device was made for is in front,
// and type by the layout of that window's thread.
class DeviceBinding final : public IDeviceBinding {
public:
    DeviceBinding(backends::D3D8GraphicsDevice& adapter, backends::DirectInputKeyboard& keyboard,
                  backends::SystemKeyboardLayout& layout)
        : adapter(adapter), keyboard(keyboard), layout(layout) {}
    void BindDevice(void* device) override;

private:
    backends::D3D8GraphicsDevice& adapter;
    backends::DirectInputKeyboard& keyboard;
    backends::SystemKeyboardLayout& layout;
    void* bound = nullptr;
};

void DeviceBinding::BindDevice(void* device) {
    adapter.SetDevice(static_cast<IDirect3DDevice8*>(device));
    if (device == bound) return;
    bound = device;
    if (void* window = adapter.FocusWindow()) {
        keyboard.SetGameWindow(window);
        layout.SetGameWindow(window);
    }
}

struct InGameKernel {
    explicit InGameKernel(void* module)
        : keyboard(module), optionsFile(platform::ModuleFolder(module) + KernelOptions::kFileName) {}

    backends::DirectInputKeyboard keyboard;
    platform::SystemTickCount clock;
    GameMemory game;
    backends::D3D8GraphicsDevice device;
    backends::GdiGlyphRasteriser glyphs;
    GraphicsBackend graphics{device, glyphs, platform::SystemImageDecoder()};
    // Beside Zelkor.dll, wherever the game was started from.
    std::string optionsFile;
    backends::SystemClipboard clipboard;
    backends::SystemKeyboardLayout layout;
    KernelBackends supplied{keyboard, clock, game, nullptr, &graphics, optionsFile.c_str(), &clipboard, &layout};
    DeviceBinding binding{device, keyboard, layout};
    backends::ThreadMessageBox box;
    InGameService service{supplied, binding, box};
};

// Null in every process but the game's: no objects, no hook. Not a static
// object: its destructor would run at process exit, when the other threads
// DirectInput needs are gone, and hang there.
InGameKernel* served = nullptr;

}  // namespace

void StartServing(void* module, uint8_t* runtimeBase, uint32_t presentOffset) {
    // Under the loader lock nothing may throw out; without memory the kernel
    // stays out of the game.
    served = new (std::nothrow) InGameKernel(module);
    if (served != nullptr) served->service.InstallHook(runtimeBase, presentOffset, served->game.Version());
}
