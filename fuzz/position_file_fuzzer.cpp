// Position files through the game plugin's loader, and saved back.
#include "fuzz/fuzz_support.h"
#include "fuzz/silent_console.h"
#include "plugin/plugin_state.h"
#include "plugin/position_list.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilentConsole console;
    parlow::plugin.console = &console;
    {
        // Small enough that a long file also meets the full list.
        parlow::PositionList list(64);
        fuzz::WriteFile("positions.txt", data, size);
        parlow::LoadPositions("positions.txt", list);
        parlow::SavePositions("saved.txt", list);
    }
    parlow::plugin = parlow::PluginState{};
    fuzz::EmptyScratchDirectory();
    return 0;
}
