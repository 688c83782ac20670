/*
 * Answers a plugin's request for an interface by case-sensitive comparison of the identifier; a
 * null or unknown identifier gets null.
 */
#include "kernel/service/plugin.h"

#include <cstring>

#include "platform/code_address.h"
#include "quorvel/icmdsystem.h"

void* CPlugin::GetInterface(const char* identifier, void* argument) {
    if (identifier == nullptr) return nullptr;
    if (std::strcmp(identifier, QUORVEL_CMDSYSTEM_INTERFACE) == 0) return static_cast<ICmdSystemAccessor*>(&accessor);
    if (std::strcmp(identifier, QUORVEL_DIRECT3D_INTERFACE) == 0) {
        // An argument that is not code gets null, and the stored device-lost callback stays as it
        // was.
        if (!platform::IsCodeAddress(argument)) return nullptr;
        deviceLostCallback = reinterpret_cast<PluginCallback>(argument);
        return interfaces.gameDevice;
    }
    if (std::strcmp(identifier, QUORVEL_CONSOLE_INTERFACE) == 0) return interfaces.console;
    return nullptr;
}
