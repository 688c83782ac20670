/*
 * Keeps the loaded plugins as a list through head, newest first, and routes every call into plugin
 * code through CallPlugin and Guard. Guard turns a C++ throw into one printed line, and a
 * contained fault into a line plus a crash report. CallPlugin counts the calls running so that
 * SettlePendingUnload, run after each one, frees a plugin only when none of its code is on the
 * stack. The command system reaches plugin code through Run. listVersion changes with every list
 * change, so RunCallbacks can stop a walk whose list changed under it.
 */
#include "kernel/service/plugin_manager.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "kernel/cmdsystem/error_text.h"
#include "kernel/kernel_error.h"
#include "kernel/service/crash_report.h"
#include "platform/code_address.h"

namespace {

// Prints a message cut to what the kernel's message buffer holds.
template <typename... Values>
void PrintCut(IConsole& console, const char* format, Values... values) {
    char message[kErrorMessageSize];
    // A message without values is text, not a format. Cutting is the point,
    // and the result's use says so to the compiler.
    int length = 0;
    // With no values the text goes through "%s", so a '%' in it is printed, not read as a
    // conversion.
    if constexpr (sizeof...(Values) == 0) length = std::snprintf(message, sizeof message, "%s", format);
    else length = std::snprintf(message, sizeof message, format, values...);
    // A negative result is an encoding error, and then nothing but an empty line is printed.
    if (length < 0) message[0] = '\0';
    console.Print("%s", message);
}

constexpr char kCrashOutcome[] =
    "The plugin is disabled and its library stays loaded: the game may be unstable and is best restarted soon.";

// The call as a report names it: "command NAME", "frame callback".
std::string CallText(CallSite site) {
    // {"command", "find"} gives "command find"; {"frame callback", null} gives "frame callback".
    return site.name != nullptr ? std::string(site.what) + " " + site.name : site.what;
}

}  // namespace

CPluginManager* CPluginManager::Create(IConsole& console, CmdSystem& cmdSystem) {
    // Nothrow new yields null when memory runs out, and CreatedOrThrow turns that into the message
    // given.
    return CreatedOrThrow(new (std::nothrow) CPluginManager(console, cmdSystem), "Unable to create plugin manager!");
}

CPluginManager::CPluginManager(IConsole& console, CmdSystem& cmdSystem) : console(console), cmdSystem(cmdSystem) {
    interfaces.console = &console;
    // From here on the command system routes plugin-owned calls through Run.
    cmdSystem.SetOwnerCalls(this);
}

CPluginManager::~CPluginManager() {
    // Plugins are unloaded while owner calls still reach this manager; the registration is cleared
    // last, so nothing calls into a freed manager.
    UnloadAllPlugins();
    cmdSystem.SetOwnerCalls(nullptr);
}

void CPluginManager::LoadPlugin(const char* name) {
    if (platform::FindLoadedModule(name) != nullptr) {
        console.Print("Module is already loaded!");
        return;
    }
    platform::ModuleHandle module = platform::OpenModule(name);
    // Every failure comes before the list changes: free the library, report.
    auto fail = [&](const char* format, auto... values) {
        platform::CloseModule(module);
        PrintCut(console, format, values...);
    };
    if (module == nullptr) return fail("Unable to load %s!", name);

    auto getVersion = reinterpret_cast<SCGetVersionFunction>(platform::FindExport(module, "SCGetVersion"));
    if (getVersion == nullptr) return fail("SCGetVersion entrypoint not found!");
    int32_t version = 0;
    // There is no record yet, so Guard runs directly, without CallPlugin's counting. Guard has
    // already printed the throw or crash.
    switch (Guard(name, module, CallSite{"SCGetVersion"}, [&] { version = getVersion(); })) {
    case CallEnd::kReturned: break;
    case CallEnd::kThrew: return platform::CloseModule(module);
    // Code of it may still be in use: its library stays.
    case CallEnd::kCrashed: return;
    }
    if (version != QUORVEL_PLUGIN_VERSION)
        return fail("Version does not match! (%d should be %d)!", version, int32_t{QUORVEL_PLUGIN_VERSION});
    auto loadEntry = reinterpret_cast<SCLoadModuleFunction>(platform::FindExport(module, "SCLoadModule"));
    if (loadEntry == nullptr) return fail("SCLoadModule entrypoint not found!");
    auto unloadEntry = reinterpret_cast<SCUnloadModuleFunction>(platform::FindExport(module, "SCUnloadModule"));
    if (unloadEntry == nullptr) return fail("SCUnloadModule entrypoint not found!");
    // The record joins the list before SCLoadModule, so a call back from it during loading finds
    // its owner through Find.
    auto* plugin = new (std::nothrow) CPlugin(interfaces);
    if (plugin == nullptr) return fail("Unable to create plugin!");

    std::snprintf(plugin->name, sizeof plugin->name, "%s", name);
    plugin->module = module;
    plugin->unloadEntry = unloadEntry;
    // The owner tag is the module handle, the same value FreePlugin later removes with
    // RemoveOwner.
    plugin->accessor.owner = reinterpret_cast<ConOwner>(module);
    plugin->accessor.cmdSystem = &cmdSystem;
    plugin->next = head;
    head = plugin;
    ++listVersion;
    // This fails on a throw or a crash. After a crash, crashed is set, so FreePlugin keeps the
    // library loaded.
    if (!CallPlugin(*plugin, CallSite{"SCLoadModule"}, [&] { loadEntry(plugin); })) {
        // Half loaded: it gets no SCUnloadModule, and loses what it registered.
        Detach(*plugin);
        FreePlugin(plugin);
        return;
    }
    // An unload asked for during SCLoadModule was deferred by the running call and happens now.
    SettlePendingUnload(*plugin);
}

void CPluginManager::UnloadPlugin(const char* name) {
    const platform::ModuleHandle module = platform::FindLoadedModule(name);
    if (module == nullptr) {
        PrintCut(console, "Module %s is not loaded!", name);
        return;
    }
    // The record is matched by module handle. A loaded library without a record leaves the loop
    // silently.
    for (CPlugin* plugin = head; plugin != nullptr; plugin = plugin->next) {
        if (plugin->module != module) continue;
        // Asked from inside its own code, it waits until that returns.
        plugin->unloadPending = true;
        SettlePendingUnload(*plugin);
        return;
    }
}

void CPluginManager::UnloadAllPlugins() {
    // Each pass detaches the head and calls its SCUnloadModule, crashed plugins included, so the
    // newest goes first.
    while (CPlugin* plugin = head) {
        Detach(*plugin);
        Unload(plugin);
    }
}

void CPluginManager::Run(ConOwner owner, CallSite site, Call call, void* context) {
    CPlugin* plugin = Find(owner);
    // An owner that is not a plugin runs unguarded.
    if (plugin == nullptr) return call(context);
    if (plugin->crashed) {
        // Only command calls say why nothing happened; other calls of a crashed plugin are dropped
        // silently.
        if (std::strcmp(site.what, kCommandCall) == 0)
            PrintCut(console, "Plugin %s is disabled after a crash!", plugin->name);
        return;
    }
    // The call may remove the entry whose name a report needs.
    char name[CmdSystem::kMaxNameLength + 1];
    // Names longer than kMaxNameLength are cut in the copy.
    if (site.name != nullptr) {
        std::snprintf(name, sizeof name, "%s", site.name);
        site.name = name;
    }
    CallPlugin(*plugin, site, [&] { call(context); });
    SettlePendingUnload(*plugin);
}

template <typename Code>
CPluginManager::CallEnd CPluginManager::Guard(const char* plugin, platform::ModuleHandle module, CallSite site,
                                              Code code) {
    platform::Fault fault;
    try {
        // RunGuarded returns true when the code returned, and false when it filled fault.
        if (platform::RunGuarded(code, fault)) return CallEnd::kReturned;
    } catch (...) {
        const bool named = site.name != nullptr;
        PrintCut(console, "Plugin %s failed in %s%s%s!", plugin, site.what, named ? " " : "", named ? site.name : "");
        return CallEnd::kThrew;
    }
    const std::string call = CallText(site);
    // The fault's site is resolved against module into a module name and an offset for the line.
    const CodeLocation location = LocateCode(FaultSiteIn(fault, module));
    console.Print("Plugin %s crashed in %s (exception 0x%08X at %s+0x%X)!", plugin, call.c_str(),
                  static_cast<unsigned>(fault.code), location.module.c_str(), static_cast<unsigned>(location.offset));
    if (crashLog != nullptr) crashLog->Report(CrashSite{plugin, call}, fault, kCrashOutcome);
    return CallEnd::kCrashed;
}

template <typename Code>
bool CPluginManager::CallPlugin(CPlugin& plugin, CallSite site, Code code) {
    // Counts nest. If a command of a plugin runs a script that calls that plugin's command again,
    // the count reaches 2, and an unload waits until it is back at 0.
    ++plugin.activeCalls;
    const CallEnd end = Guard(plugin.name, plugin.module, site, code);
    --plugin.activeCalls;
    // Only a crash disables; after a throw the plugin stays usable.
    if (end == CallEnd::kCrashed) plugin.crashed = true;
    return end == CallEnd::kReturned;
}

void CPluginManager::SettlePendingUnload(CPlugin& plugin) {
    // Both must hold: an unload was asked for, and no call of the plugin is still running.
    if (plugin.activeCalls > 0 || !plugin.unloadPending) return;
    Detach(plugin);
    Unload(&plugin);
}

CPlugin* CPluginManager::Find(ConOwner owner) const {
    for (CPlugin* plugin = head; plugin != nullptr; plugin = plugin->next)
        if (plugin->accessor.owner == owner) return plugin;
    return nullptr;
}

void CPluginManager::Detach(CPlugin& plugin) {
    // Walking the links themselves needs no special case for head. A plugin not in the list leaves
    // list and version unchanged.
    for (CPlugin** link = &head; *link != nullptr; link = &(*link)->next) {
        if (*link != &plugin) continue;
        *link = plugin.next;
        ++listVersion;
        return;
    }
}

void CPluginManager::Unload(CPlugin* plugin) {
    const CallSite site{"SCUnloadModule"};
    // Even a crash inside SCUnloadModule still frees the record, with crashed set so the library
    // stays.
    if (Guard(plugin->name, plugin->module, site, plugin->unloadEntry) == CallEnd::kCrashed) plugin->crashed = true;
    FreePlugin(plugin);
}

void CPluginManager::FreePlugin(CPlugin* plugin) {
    // Removes what the plugin registered under its module-handle tag.
    cmdSystem.RemoveOwner(reinterpret_cast<ConOwner>(plugin->module));
    // After a crash code of it may still be in use (a hook or a thread it
    // made): its library stays until the game ends.
    if (!plugin->crashed) platform::CloseModule(plugin->module);
    delete plugin;
}

void CPluginManager::RunFrameCallbacks(bool consoleOpen) {
    // While the console is open, no frame callback runs.
    if (!consoleOpen) RunCallbacks(&CPlugin::frameCallback, &CPlugin::frameCheck, "frame callback");
}

void CPluginManager::RunDeviceLostCallbacks() {
    RunCallbacks(&CPlugin::deviceLostCallback, &CPlugin::deviceLostCheck, "device-lost callback");
}

void CPluginManager::RunCallbacks(PluginCallback CPlugin::*which, platform::CodeAddressCheck CPlugin::*check,
                                  const char* what) {
    const unsigned version = listVersion;
    for (CPlugin* plugin = head; plugin != nullptr; plugin = plugin->next) {
        const PluginCallback callback = plugin->*which;
        // The code test is cached per plugin. A callback that throws or crashes is cleared, so it
        // is not called again.
        if (!plugin->crashed && (plugin->*check).IsCallable(callback) && !CallPlugin(*plugin, CallSite{what}, callback))
            plugin->*which = nullptr;
        // This can free plugin. Detach then changes listVersion, and the loop breaks before
        // reading plugin->next. For example, a walk starts at version 5, a pending unload settles,
        // and Detach makes it 6, so the walk stops.
        SettlePendingUnload(*plugin);
        // A callback that loaded or unloaded a plugin may have freed the
        // rest of this walk; the others run again next time.
        if (listVersion != version) break;
    }
}
