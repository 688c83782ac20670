// A minimal Quorvel plugin: the command "hello [NAME]".
// Build:  with CMakeLists.txt beside it (Visual Studio or MinGW), or
//         i686-w64-mingw32-g++ -shared -static -O2 -I../include hello.cpp hello.def -o hello.dll
// Load:   loadmodule hello.dll   (from the console or autoexec.cfg)
#include "quorvel/sdk.h"

static ICmdSystemAccessor* commands;
static IConsole* console;

static void QUORVEL_CDECL Hello() {
    CvarValue name;  // the zero cell when no argument was typed
    commands->GetArg(&name, 0, CVAR_STRING);
    console->Print("Hello, %s!", name.asString != nullptr ? name.asString : "world");
}

extern "C" int32_t QUORVEL_CDECL SCGetVersion() { return QUORVEL_PLUGIN_VERSION; }

extern "C" void QUORVEL_CDECL SCLoadModule(IPlugin* plugin) {
    commands = static_cast<ICmdSystemAccessor*>(plugin->GetInterface(QUORVEL_CMDSYSTEM_INTERFACE, nullptr));
    console = static_cast<IConsole*>(plugin->GetInterface(QUORVEL_CONSOLE_INTERFACE, nullptr));
    commands->RegisterCommand("hello", &Hello, "Says hello", nullptr, 0);
}

extern "C" void QUORVEL_CDECL SCUnloadModule() {}
