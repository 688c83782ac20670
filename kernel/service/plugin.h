// The record of one loaded plugin, and the IPlugin it is handed.
#ifndef QUORVEL_PLUGIN_H
#define QUORVEL_PLUGIN_H

#include "kernel/cmdsystem/accessor.h"
#include "kernel/cmdsystem/error_text.h"
#include "platform/code_address.h"
#include "platform/module_loader.h"
#include "quorvel/iconsole.h"
#include "quorvel/iplugin.h"

// What every plugin record serves besides its own accessor. The plugin
// manager keeps one; the game's device changes only across a device reset.
struct KernelInterfaces {
    IConsole* console = nullptr;
    // The game's device (IDirect3DDevice8), null until there is one.
    void* gameDevice = nullptr;
};

class CPlugin final : public IPlugin {
public:
    explicit CPlugin(const KernelInterfaces& interfaces) : interfaces(interfaces) {}

    // "CMDSYSTEMV1": this plugin's own accessor. "DIRECT3DV8": the game's
    // device, storing the argument as the device-lost callback when it is
    // code. "CONSOLEV2": the console. Anything else is null.
    void* GetInterface(const char* identifier, void* argument) override;
    void SetFrameCallback(PluginCallback callback) override { frameCallback = callback; }

    platform::ModuleHandle module = nullptr;
    SCUnloadModuleFunction unloadEntry = nullptr;
    CmdSystemAccessor accessor;
    PluginCallback deviceLostCallback = nullptr;
    PluginCallback frameCallback = nullptr;
    // Each callback's code-address test, made again only after a library
    // has come or gone.
    platform::CodeAddressCheck deviceLostCheck, frameCheck;
    CPlugin* next = nullptr;
    // The name it was loaded by, cut to what a message holds.
    char name[kErrorMessageSize] = {};
    // Calls into the plugin's code now running, and whether its unload waits
    // for them to return.
    int activeCalls = 0;
    bool unloadPending = false;
    // Its code faulted: nothing of it is called again but its SCUnloadModule.
    bool crashed = false;

private:
    const KernelInterfaces& interfaces;
};

#endif
