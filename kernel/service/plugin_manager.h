// Loads and unloads plugins and runs their callbacks.
//
// A plugin is a shared library exporting SCGetVersion, SCLoadModule and
// SCUnloadModule. It must answer the plugin ABI version; it then gets its
// own IPlugin, whose command-system accessor tags everything it registers
// with its module handle, so unloading removes it all again (persistent
// cvars stay, without their callback). Plugins are kept newest first, and
// every walk of the list visits the newest first.
//
// Every call into a plugin's code, from here or from the command system,
// is guarded. What it throws goes no further: it is reported as one line,
// "Plugin %s failed in %s!" with the name the plugin was loaded by and where
// it failed, and the kernel goes on. On Windows a hardware fault or another
// runtime's exception is contained too: "Plugin %s crashed in %s (exception
// 0x%08X at %s+0x%X)!", a report in the crash log, and the plugin is
// disabled: its callbacks are no longer called, its commands answer "Plugin
// %s is disabled after a crash!", and its library stays loaded until the
// game ends, as code of it may still be in use. And a plugin is never freed while its
// code runs: an unload asked for from inside it (its command, a script or
// key binding that command runs, its frame callback) waits until that call
// has returned.
#ifndef QUORVEL_PLUGIN_MANAGER_H
#define QUORVEL_PLUGIN_MANAGER_H

#include "kernel/cmdsystem/cmd_system.h"
#include "kernel/cmdsystem/owner_calls.h"
#include "kernel/service/crash_report.h"
#include "kernel/service/plugin.h"
#include "quorvel/iconsole.h"

class CPluginManager final : private IOwnerCalls {
public:
    // Throws KernelError "Unable to create plugin manager!" when memory runs
    // out. The command system calls plugins' code through it until it is freed.
    static CPluginManager* Create(IConsole& console, CmdSystem& cmdSystem);
    ~CPluginManager();
    CPluginManager(const CPluginManager&) = delete;
    CPluginManager& operator=(const CPluginManager&) = delete;

    // Loads the named library as a plugin; prints every failure and leaves
    // nothing behind when it fails. A SCLoadModule that throws is a failure:
    // what it registered is removed again, without its SCUnloadModule.
    void LoadPlugin(const char* name);
    // Unloads the named plugin; "Module %s is not loaded!" when no library of
    // that name is loaded, silent for a loaded library that is not a plugin.
    void UnloadPlugin(const char* name);
    // Shutdown: every plugin, newest first.
    void UnloadAllPlugins();
    // Once per frame, and only while the console is closed. A frame or
    // device-lost callback that throws is not called again.
    void RunFrameCallbacks(bool consoleOpen);
    // Before every device reset and at shutdown.
    void RunDeviceLostCallbacks();
    // What plugins get under "DIRECT3DV8" from now on: the game's device.
    void SetGameDevice(void* device) { interfaces.gameDevice = device; }
    // Who writes the report of a plugin's crash; none by default.
    void SetCrashLog(ICrashLog* log) { crashLog = log; }

    // Newest first.
    const CPlugin* Plugins() const { return head; }
    // The plugin that registers as owner; null when none does.
    CPlugin* Find(ConOwner owner) const;

private:
    CPluginManager(IConsole& console, CmdSystem& cmdSystem);
    // --- IOwnerCalls: the command system's calls of plugins' code ---
    void Run(ConOwner owner, CallSite site, Call call, void* context) override;

    enum class CallEnd { kReturned, kThrew, kCrashed };
    // Runs code of the plugin named plugin, in library module: what it
    // throws or a fault it makes stops here with one line, a fault with a
    // report too.
    template <typename Code>
    CallEnd Guard(const char* plugin, platform::ModuleHandle module, CallSite site, Code code);
    // Runs code of plugin, which stays loaded meanwhile and is disabled when
    // the code crashed; false unless it returned.
    template <typename Code>
    bool CallPlugin(CPlugin& plugin, CallSite site, Code code);
    // Unloads plugin if its unload was waiting and none of its code runs now.
    void SettlePendingUnload(CPlugin& plugin);
    // Calls the callback chosen by `which` of each plugin that is code.
    void RunCallbacks(PluginCallback CPlugin::*which, platform::CodeAddressCheck CPlugin::*check, const char* what);
    // Takes plugin out of the list.
    void Detach(CPlugin& plugin);
    // SCUnloadModule, then FreePlugin.
    void Unload(CPlugin* plugin);
    // Removes what the plugin registered, frees its library and its record.
    void FreePlugin(CPlugin* plugin);

    IConsole& console;
    CmdSystem& cmdSystem;
    KernelInterfaces interfaces;
    ICrashLog* crashLog = nullptr;
    CPlugin* head = nullptr;
    // Changes whenever the list does, so a walk notices a callback that
    // loaded or unloaded plugins.
    unsigned listVersion = 0;
};

#endif
