// Quorvel plugin SDK: what a plugin exports and the interface it is handed.
#ifndef QUORVEL_IPLUGIN_H
#define QUORVEL_IPLUGIN_H

#include "quorvel/types.h"

#define QUORVEL_DIRECT3D_INTERFACE "DIRECT3DV8"

// A frame callback (called once per frame while the console is closed) or a
// device-lost callback (before every device reset and at shutdown).
typedef void (QUORVEL_CDECL* PluginCallback)(void);

// The plugin's handle on the kernel. Slot order is frozen.
class IPlugin {
public:
    // "CMDSYSTEMV1": this plugin's ICmdSystemAccessor (argument ignored).
    // "CONSOLEV2": the IConsole (argument ignored).
    // "DIRECT3DV8": the game's IDirect3DDevice8, no reference added; the
    //   argument is the plugin's device-lost callback and must be code.
    // Anything else: null.
    virtual void* GetInterface(const char* identifier, void* argument) = 0;
    virtual void SetFrameCallback(PluginCallback callback) = 0;
};

// The three exports of every plugin, plain C with undecorated names:
//   int32_t SCGetVersion(void)          must answer QUORVEL_PLUGIN_VERSION
//   void    SCLoadModule(IPlugin*)      ask for interfaces, register, set callbacks
//   void    SCUnloadModule(void)        release what the plugin owns
typedef int32_t (QUORVEL_CDECL* SCGetVersionFunction)(void);
typedef void (QUORVEL_CDECL* SCLoadModuleFunction)(IPlugin* plugin);
typedef void (QUORVEL_CDECL* SCUnloadModuleFunction)(void);

#endif
