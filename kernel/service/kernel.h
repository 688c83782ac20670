// The kernel: one of each of its objects, made at start-up in a fixed order,
// driven frame by frame by its owner, and freed at shutdown in the reverse
// order of their dependencies. This is the one place that wires the
// subsystems together.
//
// Dependencies run one way, from the bottom up:
//
//   include/quorvel/   the plugin SDK: IConsole, ICmdSystemAccessor, IPlugin
//   platform/          the seams to the system (posix/ or win32/)
//   gamedata/          the game per build
//   text/              text rules shared with the plugin: common prefix,
//                      wildcard, file-name completion
//   kernel/*.h         shared kernel types: key codes, IKeyHandler, the
//                      keyboard seam, IConsoleToggle, KernelError
//   kernel/cmdsystem/  registry, parser, scripts, key bindings, built-ins; it
//                      sees the rest of the kernel only as IConsole,
//                      IConsoleToggle and IBuiltinTargets
//   kernel/console/    console object, input line and its key handler,
//                      renderer, texture font, background image, graphics seam
//   kernel/service/    this kernel and its service in the game: the input poll,
//                      the console toggle, the plugin manager, the device
//                      hooks, the game's memory and the crash report
//   backends/          what implements the kernel's seams: win32/ (Direct3D 8,
//                      DirectInput 8, GDI, the box) and headless/
//   dll/               Zelkor.dll: its entry, the loader's record, the
//                      in-game instance
//
// Each layer includes only the layers above it in this list: a backend
// includes the kernel, never the reverse. tools/checks/check-layers.sh
// holds the table. The kernel implements IBuiltinTargets, and the built-ins
// reach it through the one current-kernel pointer that context-free
// callbacks need.
#ifndef QUORVEL_KERNEL_H
#define QUORVEL_KERNEL_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/clipboard.h"
#include "kernel/cmdsystem/bind_key_handler.h"
#include "kernel/cmdsystem/builtins.h"
#include "kernel/cmdsystem/cmd_system.h"
#include "kernel/cmdsystem/key_binder.h"
#include "kernel/console/background_image.h"
#include "kernel/console/con_key_handler.h"
#include "kernel/console/console.h"
#include "kernel/console/console_log.h"
#include "kernel/console/console_renderer.h"
#include "kernel/console/glyph_rasteriser.h"
#include "kernel/console/graphics_device.h"
#include "kernel/console/notify_lines.h"
#include "kernel/console/texture_font.h"
#include "kernel/keyboard_device.h"
#include "kernel/keyboard_layout.h"
#include "kernel/service/console_toggle.h"
#include "kernel/service/crash_report.h"
#include "kernel/service/input.h"
#include "kernel/service/options.h"
#include "kernel/service/player_finder.h"
#include "kernel/service/plugin_manager.h"
#include "platform/image_decoder.h"
#include "platform/tick_count.h"

// What the console is drawn with: the game's device, the glyph rasteriser
// the font is made with once, and the decoder of background images.
struct GraphicsBackend {
    IGraphicsDevice& device;
    IGlyphRasteriser& glyphs;
    platform::IImageDecoder& images;
};

// What the kernel runs on, supplied by its owner: the game's DLL, the shell or
// a test. Everything must outlive the kernel.
struct KernelBackends {
    IKeyboardDevice& keyboard;
    platform::ITickCount& clock;
    IPlayerFinder& playerFinder;
    // Hears of every printed line from the banner on; none in the game.
    ILineObserver* lineObserver = nullptr;
    // Null for a kernel without a screen: nothing is laid out or drawn.
    GraphicsBackend* graphics = nullptr;
    // The options file (quorvel.ini); none: the fixed behaviour.
    const char* optionsFile = nullptr;
    // Where the console pastes from when the options let it; none: no paste.
    IClipboard* clipboard = nullptr;
    // The player's keyboard layout, used when the options ask for it.
    IKeyboardLayout* keyboardLayout = nullptr;
};

#define QUORVEL_NAME_AND_VERSION "Quorvel v1.0"

class Kernel final : private IBuiltinTargets, public ICrashLog {
public:
    static constexpr const char* kBanner = " ** " QUORVEL_NAME_AND_VERSION " **";
    static constexpr const char* kStartupScript = "autoexec.cfg";

    explicit Kernel(KernelBackends& supplied) : supplied(supplied) {}
    ~Kernel() { Shutdown(); }
    Kernel(const Kernel&) = delete;
    Kernel& operator=(const Kernel&) = delete;

    // InitKernel: the options read, command system and built-ins, console
    // (with its log and history when the options say so), texture font (with
    // a graphics backend), input object, key binder, both key handlers, the
    // keyboard opened (keys go to the bindings), plugin manager, the banner
    // and the options' problems, then the start-up script unless told not to. The device objects are left to the next
    // RestoreDeviceObjects. Throws KernelError when an object cannot be made;
    // what was made stays until Shutdown.
    void Start(bool runStartupScript);
    // Frees everything Start made, in shutdown order: device objects
    // released (plugins told), plugins unloaded, bindings, key handlers,
    // input, font, the history saved, console, log, command system.
    void Shutdown();

    // The kernel's work in one of the game's frames, before the frame is
    // presented: start-up on the first frame (with the start-up script), the
    // device objects re-made when they were released, then the open console
    // drawn (or, closed, the notify lines the options ask for), the keyboard polled, and, while the console is closed, the
    // plugins' frame callbacks. True when the frame got that far. Throws
    // KernelError from start-up or restore; the owner ends the kernel's
    // service then.
    bool FrameUpdate();
    // Before every device reset: the font's device objects, the plugins'
    // device-lost callbacks, the keyboard unacquired, the console's
    // background; the next frame restores them.
    void ReleaseDeviceObjects();
    // Makes the font, the image loader and the renderer if they were
    // dropped, lays the console out and makes its background, acquires the
    // keyboard, then makes the font's device objects. Throws KernelError as
    // the font's creation does, "Unable to acquire device!" or "Error while
    // restoring font related objects!", and the restore stays pending.
    void RestoreDeviceObjects();

    // True from a completed Start to Shutdown.
    bool Initialised() const { return initialised; }
    // The game's device, as plugins ask for it; null outside the game. The
    // console's objects made on another device are of no use on this one:
    // they are released, the font, image loader and renderer dropped, and
    // the next restore makes them again. The graphics backend must still
    // draw on the old device while this runs.
    void SetGameDevice(void* device);

    // Writes the report of a contained fault, with the console's last lines
    // as far as they can still be read.
    void Report(const CrashSite& site, const platform::Fault& fault, const char* outcome) override;

    // The kernel's objects, for its owner; valid from Start to Shutdown.
    CConsole& Console() override { return *console; }
    CmdSystem& Commands() override { return *cmdSystem; }
    CPluginManager& Plugins() { return *plugins; }
    const BuiltinCvarPointers& Cvars() const { return cvars; }
    // Where the console lies on screen; none without a backend's device.
    const ConsoleLayout* Layout() const { return renderer ? &renderer->Layout() : nullptr; }

private:
    // --- IBuiltinTargets ---
    KeyBinder& Binder() override { return *binder; }
    void ClearConsole() override;
    void DumpConsole(const char* path) override;
    void RestartConsole() override;
    void ReinitConsole() override;
    void OnLayoutCvarChanged() override;
    void LoadPlugin(const char* name) override;
    void UnloadPlugin(const char* name) override;
    void ListPlugins() override;
    std::string OwnerName(ConOwner owner) override;

    // The console with the log and history the options ask for; what went
    // wrong is added to problems.
    void CreateConsole(std::vector<std::string>& problems);
    void SaveHistory();

    // The font, the image loader and the renderer: only with a backend.
    void CreateGraphicsObjects();
    // Releases the device objects and frees the font, the image loader and
    // the renderer, which were made on the device in use until now.
    void DropGraphicsObjects();
    // Input object, key binder, console toggle and the two key handlers.
    void CreateKeyboardObjects();

    KernelBackends& supplied;
    bool initialised = false;
    // Set from the start and by every release: the next frame restores.
    bool restorePending = true;
    void* gameDevice = nullptr;
    KernelOptions options;
    std::unique_ptr<CmdSystem> cmdSystem;
    BuiltinCvarPointers cvars;
    std::unique_ptr<ConsoleLog> log;
    std::unique_ptr<NotifyLines> notifyLines;
    std::string historyPath;
    std::unique_ptr<CConsole> console;
    std::unique_ptr<TextureFont> font;
    std::optional<BackgroundImageLoader> images;
    std::optional<ConsoleRenderer> renderer;
    std::unique_ptr<CInput> input;
    std::unique_ptr<KeyBinder> binder;
    std::optional<ConsoleToggle> toggle;
    std::unique_ptr<ConKeyHandler> consoleKeys;
    std::unique_ptr<BindKeyHandler> bindKeys;
    std::unique_ptr<CPluginManager> plugins;
};

#endif
