// A plugin whose frame callback does almost nothing, so a frame's cost is
// the kernel's own: the benchmarks load two copies of it.
#include "quorvel/sdk.h"

static volatile int32_t frames = 0;

static void QUORVEL_CDECL Frame() { frames = frames + 1; }

extern "C" int32_t QUORVEL_CDECL SCGetVersion() { return QUORVEL_PLUGIN_VERSION; }

extern "C" void QUORVEL_CDECL SCLoadModule(IPlugin* plugin) { plugin->SetFrameCallback(&Frame); }

extern "C" void QUORVEL_CDECL SCUnloadModule() {}
