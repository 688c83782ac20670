// The record of one loaded plugin, and the IPlugin it is handed.
#ifndef QUORVEL_PLUGIN_H
#define QUORVEL_PLUGIN_H

#include "kernel/cmdsystem/accessor.h"
#include "platform/module_loader.h"
#include "quorvel/iplugin.h"

// Kernel interfaces served by name after the built-in ones: an identifier
// and a function that returns the interface.
struct InterfaceProvider {
    const char* identifier;
    void* (*provide)();
    const InterfaceProvider* next;
};

class CPlugin final : public IPlugin {
public:
    // "CMDSYSTEMV1": this plugin's own accessor. "DIRECT3DV8": the game's
    // device, storing the argument as the device-lost callback when it is
    // code. Then the providers, front to back; anything else is null.
    void* GetInterface(const char* identifier, void* argument) override;
    void SetFrameCallback(PluginCallback callback) override { frameCallback = callback; }

    CmdSystem* cmdSystem = nullptr;
    platform::ModuleHandle module = nullptr;
    SCUnloadModuleFunction unloadEntry = nullptr;
    CmdSystemAccessor accessor;
    PluginCallback deviceLostCallback = nullptr;
    PluginCallback frameCallback = nullptr;
    CPlugin* next = nullptr;

    // What "DIRECT3DV8" hands out: the game's device, null until there is one.
    static void* device;
    // Searched after the built-in identifiers.
    static const InterfaceProvider* providers;
};

#endif
