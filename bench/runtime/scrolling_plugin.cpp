// A plugin that prints a long line in every frame, so the open console's text
// changes in every frame: the runtime benchmark's worst case.
#include "quorvel/sdk.h"

static IConsole* console;
static uint32_t frame;

static void QUORVEL_CDECL PrintLine() {
    ++frame;
    console->Print("frame %08u: the quick brown fox jumps over the lazy dog, the quick brown fox jumps over the lazy dog %u",
                   frame, frame % 10);
}

extern "C" int32_t QUORVEL_CDECL SCGetVersion() { return QUORVEL_PLUGIN_VERSION; }

extern "C" void QUORVEL_CDECL SCLoadModule(IPlugin* plugin) {
    console = static_cast<IConsole*>(plugin->GetInterface(QUORVEL_CONSOLE_INTERFACE, nullptr));
    plugin->SetFrameCallback(&PrintLine);
}

extern "C" void QUORVEL_CDECL SCUnloadModule() {}
