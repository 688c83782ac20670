// Quorvel plugin SDK: what a plugin exports and the interface it is handed.
#ifndef QUORVEL_IPLUGIN_H
#define QUORVEL_IPLUGIN_H

#include "quorvel/types.h"

#define QUORVEL_DIRECT3D_INTERFACE "DIRECT3DV8"

// A frame callback (called once per frame while the console is closed) or a
// device-lost callback (before every device reset and at shutdown).
typedef void (QUORVEL_CDECL* PluginCallback)(void);

// The plugin's handle on the kernel, passed to SCLoadModule; valid until
// SCUnloadModule returns. Slot order is frozen.
class IPlugin {
public:
    // The interface of that exact, case-sensitive identifier, or null. The
    // accessor and the console stay valid until SCUnloadModule returns.
    // "CMDSYSTEMV1": this plugin's ICmdSystemAccessor (argument ignored).
    // "CONSOLEV2": the IConsole (argument ignored).
    // "DIRECT3DV8": the game's IDirect3DDevice8 as it is now (null before the
    //   game has one), without an added reference: never Release it, and ask
    //   again after a device-lost callback. The argument must be code (else
    //   the result is null and nothing is stored) and becomes the plugin's
    //   device-lost callback in place of any earlier one.
    virtual void* GetInterface(const char* identifier, void* argument) = 0;
    // Replaces the plugin's frame callback; null stops it.
    virtual void SetFrameCallback(PluginCallback callback) = 0;

protected:
    // The kernel owns its IPlugin: a plugin never deletes it. Not virtual, so
    // the method table keeps its slots.
    ~IPlugin() = default;
};

// The three exports of every plugin, plain C with undecorated names (list
// them in a .def file on Windows). Declared here so the compiler checks a
// plugin's definitions against them, and exported also from a plugin built
// with hidden symbols elsewhere.
#if defined(__GNUC__) && !defined(_WIN32)
#define QUORVEL_PLUGIN_EXPORT __attribute__((visibility("default")))
#else
#define QUORVEL_PLUGIN_EXPORT
#endif
#ifdef __cplusplus
extern "C" {
#endif

// Called first, and may be all that is called before the library is freed
// again: answer QUORVEL_PLUGIN_VERSION and do nothing else.
QUORVEL_PLUGIN_EXPORT int32_t QUORVEL_CDECL SCGetVersion(void);
// Called once, after SCGetVersion matched: ask for interfaces, register
// commands and cvars, set callbacks. The plugin may keep `plugin` and the
// interfaces it hands out until SCUnloadModule returns. It cannot refuse the load.
QUORVEL_PLUGIN_EXPORT void QUORVEL_CDECL SCLoadModule(IPlugin* plugin);
// Called once, at unloadmodule or shutdown, while the plugin's registrations
// and the kernel's interfaces still work: free what the plugin allocated.
// Then its callbacks stop, what it registered is removed (persistent cvars
// stay, without their change callback) and its library is freed. An
// unloadmodule of the plugin run from inside its own code (its command, a
// script or line that command runs, its frame callback) waits until that
// call into the plugin has returned.
QUORVEL_PLUGIN_EXPORT void QUORVEL_CDECL SCUnloadModule(void);

#ifdef __cplusplus
}
#endif

// What the kernel casts the looked-up exports to.
typedef int32_t (QUORVEL_CDECL* SCGetVersionFunction)(void);
typedef void (QUORVEL_CDECL* SCLoadModuleFunction)(IPlugin* plugin);
typedef void (QUORVEL_CDECL* SCUnloadModuleFunction)(void);

#endif
