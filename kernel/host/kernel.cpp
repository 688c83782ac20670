/*
 * Builds the kernel's objects and tears them down again. Start hands each object to the built-ins
 * and to the objects made after it, so its order follows their dependencies. Shutdown frees them
 * in reverse and clears each built-in pointer along with its object. Plugins reach the console
 * through a provider that reads the active kernel.
 */
#include "kernel/host/kernel.h"

#include "kernel/console/console_renderer.h"

namespace {

// Plugins ask for the console by name; there is one kernel at a time.
Kernel* activeKernel = nullptr;

// Start sets activeKernel before it publishes this provider, and Shutdown clears both together, so
// the provider never reads a null kernel.
void* ProvideConsole() { return static_cast<IConsole*>(activeKernel->console.get()); }

const InterfaceProvider kConsoleProvider = {QUORVEL_CONSOLE_INTERFACE, &ProvideConsole, nullptr};

}  // namespace

void Kernel::Start(bool runStartupScript) {
    activeKernel = this;
    CPlugin::providers = &kConsoleProvider;
    cmdSystem.reset(CmdSystem::Create());
    builtins.cmdSystem = cmdSystem.get();
    RegisterBuiltins(builtins);
    console.reset(CConsole::Create());
    console->lineObserver = platform.lineObserver;
    builtins.console = console.get();
    cmdSystem->SetConsole(console.get());
    input.reset(CInput::Create(platform.keyboard, platform.clock));
    binder.reset(KeyBinder::Create(console.get(), cmdSystem.get()));
    builtins.binder = binder.get();
    toggle.reset(new ConsoleToggle(*console, *input, platform.hostGame));
    consoleKeys.reset(ConKeyHandler::Create(*console, *cmdSystem, *toggle));
    bindKeys.reset(BindKeyHandler::Create(*binder, *toggle));
    toggle->SetHandlers(bindKeys.get(), consoleKeys.get());
    // Keys go to the bindings first; the toggle, which holds both handlers, moves them to the
    // console later.
    input->SetActiveHandler(bindKeys.get());
    plugins.reset(CPluginManager::Create(*console, *cmdSystem));
    builtins.plugins = plugins.get();
    console->Print("%s", kBanner);
    if (runStartupScript) cmdSystem->ExecFile(kStartupScript);
}

void Kernel::Shutdown() {
    // Device-lost callbacks run while the plugins are still loaded, because unloading closes their
    // modules.
    if (plugins) plugins->RunDeviceLostCallbacks();
    if (builtins.renderer != nullptr) builtins.renderer->ReleaseBackground();
    builtins.renderer = nullptr;
    if (plugins) plugins->UnloadAllPlugins();
    plugins.reset();
    builtins.plugins = nullptr;
    binder.reset();
    builtins.binder = nullptr;
    bindKeys.reset();
    consoleKeys.reset();
    toggle.reset();
    input.reset();
    if (cmdSystem) cmdSystem->SetConsole(nullptr);
    console.reset();
    builtins.console = nullptr;
    cmdSystem.reset();
    builtins.cmdSystem = nullptr;
    if (activeKernel == this) {
        activeKernel = nullptr;
        CPlugin::providers = nullptr;
    }
}
