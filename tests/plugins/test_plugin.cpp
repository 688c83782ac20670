// A plugin for the kernel's tests. Built as several libraries: PLUGIN_NAME
// names its command, cvars and messages; PLUGIN_VERSION is what it answers
// to SCGetVersion. It reports everything it is asked to do on the console.
#include "quorvel/sdk.h"

#define STRINGIZE(x) #x
#define NAME_TEXT(x) STRINGIZE(x)
#define PREFIXED(suffix) NAME_TEXT(PLUGIN_NAME) suffix

namespace {

ICmdSystemAccessor* commands = nullptr;
IConsole* console = nullptr;

void Say() {
    CvarValue word;
    commands->GetArg(&word, 0, CVAR_STRING);
    console->Print(PREFIXED(" says %s"), word.asString != nullptr ? word.asString : "nothing");
}

void KeepChanged() { console->Print(PREFIXED("_keep changed")); }
void Frame() { console->Print(PREFIXED(" frame")); }
void DeviceLost() { console->Print(PREFIXED(" device lost")); }

}  // namespace

extern "C" int32_t QUORVEL_CDECL SCGetVersion() { return PLUGIN_VERSION; }

extern "C" void QUORVEL_CDECL SCLoadModule(IPlugin* plugin) {
    commands = static_cast<ICmdSystemAccessor*>(plugin->GetInterface(QUORVEL_CMDSYSTEM_INTERFACE, nullptr));
    console = static_cast<IConsole*>(plugin->GetInterface(QUORVEL_CONSOLE_INTERFACE, nullptr));
    plugin->GetInterface(QUORVEL_DIRECT3D_INTERFACE, reinterpret_cast<void*>(&DeviceLost));
    console->Print(PREFIXED(" loaded"));
    commands->RegisterCommand(PREFIXED("_say"), &Say, "Says a word", nullptr, 0);
    commands->RegisterCvar(PREFIXED("_keep"), nullptr, CVAR_INT, CvarFromInt(1), &KeepChanged, CON_FLAG_PERSISTENT,
                           nullptr);
    commands->RegisterCvar(PREFIXED("_temp"), nullptr, CVAR_INT, CvarFromInt(2), nullptr, 0, nullptr);
    plugin->SetFrameCallback(&Frame);
}

extern "C" void QUORVEL_CDECL SCUnloadModule() { console->Print(PREFIXED(" unloaded")); }
