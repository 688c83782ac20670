// Lines of shell input through the shell's key-script parser.
#include <string>

#include "tools/shell/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    KeyScript script = ParseKeyScript(line);
    bool busy = false;
    for (const KeyEvent& event : script.events) {
        if (event.kind != KeyEvent::kWait && event.value > 0xFF) __builtin_trap();
        if (event.kind == KeyEvent::kBusy) busy = true;
        if (event.kind == KeyEvent::kFrame) busy = false;
    }
    // The game never stays busy past a line.
    if (busy) __builtin_trap();
    uint32_t code = 0;
    KeyCodeOfName(line, code);
    return 0;
}
