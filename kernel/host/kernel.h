// The kernel's objects, one of each, created at start-up in a fixed order
// and freed at shutdown in the reverse order of their dependencies.
#ifndef QUORVEL_KERNEL_H
#define QUORVEL_KERNEL_H

#include <memory>

#include "kernel/cmdsystem/bind_key_handler.h"
#include "kernel/cmdsystem/builtins.h"
#include "kernel/cmdsystem/cmd_system.h"
#include "kernel/cmdsystem/key_binder.h"
#include "kernel/console/con_key_handler.h"
#include "kernel/console/console.h"
#include "kernel/host/console_toggle.h"
#include "kernel/host/host_game.h"
#include "kernel/host/input.h"
#include "kernel/host/keyboard_state.h"
#include "kernel/host/plugin_manager.h"
#include "platform/tick_count.h"

// What the host of the kernel supplies: the game's DLL, the shell or a test.
struct KernelPlatform {
    IKeyboardState& keyboard;
    platform::ITickCount& clock;
    IHostGame& hostGame;
    // Hears of every printed line from the banner on; none in the game.
    ILineObserver* lineObserver = nullptr;
};

class Kernel {
public:
    static constexpr const char* kBanner = " ** Quorvel v1.0 **";
    static constexpr const char* kStartupScript = "autoexec.cfg";

    explicit Kernel(KernelPlatform& platform) : platform(platform) {}
    ~Kernel() { Shutdown(); }
    Kernel(const Kernel&) = delete;
    Kernel& operator=(const Kernel&) = delete;

    // The start-up steps that need no device: command system and built-ins,
    // console, input object, key binder, both key handlers (keys go to the
    // bindings), plugin manager, the banner, then the start-up script unless
    // told not to. Throws KernelError when an object cannot be made.
    void Start(bool runStartupScript);
    // Frees everything Start made, in shutdown order: plugins are told the
    // device is lost, the console's background goes (when a renderer was
    // given to the built-ins), plugins are unloaded, and so on.
    void Shutdown();

    std::unique_ptr<CmdSystem> cmdSystem;
    BuiltinTargets builtins;
    std::unique_ptr<CConsole> console;
    std::unique_ptr<CInput> input;
    std::unique_ptr<KeyBinder> binder;
    std::unique_ptr<ConsoleToggle> toggle;
    std::unique_ptr<ConKeyHandler> consoleKeys;
    std::unique_ptr<BindKeyHandler> bindKeys;
    std::unique_ptr<CPluginManager> plugins;

private:
    KernelPlatform& platform;
};

#endif
