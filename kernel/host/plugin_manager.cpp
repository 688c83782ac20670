/*
 * Loads plugin libraries and keeps them in a singly linked list with the newest first. A load
 * checks the version and all three entry points before it touches the list, so a failure only
 * closes the library again. An unload calls the plugin's unload entry, removes the commands it
 * owns and closes its module. Every change to the list bumps listVersion, so a walk over the
 * callbacks notices when a callback changed the list under it.
 */
#include "kernel/host/plugin_manager.h"

#include <cstdio>
#include <new>

#include "kernel/cmdsystem/error_text.h"
#include "kernel/kernel_error.h"
#include "platform/code_address.h"

namespace {

// Prints a message cut to what the kernel's message buffer holds.
template <typename... Values>
void PrintCut(IConsole& console, const char* format, Values... values) {
    char message[kErrorMessageSize];
    // A message without values is text, not a format.
    if constexpr (sizeof...(Values) == 0) std::snprintf(message, sizeof message, "%s", format);
    else std::snprintf(message, sizeof message, format, values...);
    // The message goes out through "%s", so a percent sign in a plugin name is never read as a
    // format.
    console.Print("%s", message);
}

}  // namespace

CPluginManager* CPluginManager::Create(IConsole& console, CmdSystem& cmdSystem) {
    return CreatedOrThrow(new (std::nothrow) CPluginManager(console, cmdSystem), "Unable to create plugin manager!");
}

CPluginManager::~CPluginManager() { UnloadAllPlugins(); }

void CPluginManager::LoadPlugin(const char* name) {
    // Checked before anything is opened, so loading the same name a second time prints the message
    // and opens nothing.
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
    const int32_t version = getVersion();
    // Example: a plugin reporting 3 where the kernel expects 4 prints "Version does not match! (3
    // should be 4)!" and is closed.
    if (version != QUORVEL_PLUGIN_VERSION)
        return fail("Version does not match! (%d should be %d)!", version, int32_t{QUORVEL_PLUGIN_VERSION});
    auto loadEntry = reinterpret_cast<SCLoadModuleFunction>(platform::FindExport(module, "SCLoadModule"));
    if (loadEntry == nullptr) return fail("SCLoadModule entrypoint not found!");
    auto unloadEntry = reinterpret_cast<SCUnloadModuleFunction>(platform::FindExport(module, "SCUnloadModule"));
    if (unloadEntry == nullptr) return fail("SCUnloadModule entrypoint not found!");
    auto* plugin = new (std::nothrow) CPlugin(interfaces);
    if (plugin == nullptr) return fail("Unable to create plugin!");

    plugin->module = module;
    plugin->unloadEntry = unloadEntry;
    // The module handle is the owner tag the accessor carries, and Unload later removes the
    // plugin's commands by that same tag.
    plugin->accessor.owner = reinterpret_cast<ConOwner>(module);
    plugin->accessor.cmdSystem = &cmdSystem;
    // The plugin is on the list before loadEntry runs, so an unload called from inside its load
    // entry finds it.
    plugin->next = head;
    head = plugin;
    ++listVersion;
    loadEntry(plugin);
}

void CPluginManager::UnloadPlugin(const char* name) {
    // A module that is loaded but not on the list is left alone, and nothing is printed.
    const platform::ModuleHandle module = platform::FindLoadedModule(name);
    if (module == nullptr) {
        PrintCut(console, "Module %s is not loaded!", name);
        return;
    }
    // Walking the links instead of the nodes makes removing the head the same step as removing any
    // later plugin.
    for (CPlugin** link = &head; *link != nullptr; link = &(*link)->next) {
        if ((*link)->module != module) continue;
        CPlugin* plugin = *link;
        *link = plugin->next;
        ++listVersion;
        Unload(plugin);
        return;
    }
}

void CPluginManager::UnloadAllPlugins() {
    while (CPlugin* plugin = head) {
        head = plugin->next;
        ++listVersion;
        Unload(plugin);
    }
}

void CPluginManager::Unload(CPlugin* plugin) {
    // The plugin's own unload runs first, while its module is still mapped and its commands are
    // still registered.
    plugin->unloadEntry();
    cmdSystem.RemoveOwner(reinterpret_cast<ConOwner>(plugin->module));
    platform::CloseModule(plugin->module);
    delete plugin;
}

void CPluginManager::RunFrameCallbacks(bool consoleOpen) {
    // Frame callbacks pause while the console is open; device-lost callbacks run whether it is
    // open or not.
    if (!consoleOpen) RunCallbacks(&CPlugin::frameCallback);
}

void CPluginManager::RunDeviceLostCallbacks() { RunCallbacks(&CPlugin::deviceLostCallback); }

void CPluginManager::RunCallbacks(PluginCallback CPlugin::*which) {
    const unsigned version = listVersion;
    for (CPlugin* plugin = head; plugin != nullptr; plugin = plugin->next) {
        const PluginCallback callback = plugin->*which;
        if (platform::IsCallable(callback)) callback();
        // A callback that loaded or unloaded a plugin may have freed the
        // rest of this walk; the others run again next time.
        if (listVersion != version) break;
    }
}
