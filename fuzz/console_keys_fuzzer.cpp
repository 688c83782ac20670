// Key sequences into an open console: each byte one key going down (high
// bit clear) or up (high bit set), a game frame after each; one code lets
// time pass so held keys repeat.
#include "fuzz/fuzz_support.h"
#include "kernel/key_codes.h"

namespace {

constexpr uint32_t kPassTime = 0xFFFF;

// Typing keys (not '/': a typed line could then name a path outside the
// scratch directory), modifiers, editing, Tab, history, scrolling, the
// toggle and a function key for bindings.
constexpr uint32_t kKeys[] = {
    0x02, 0x03, 0x0B, 0x0C, 0x0D, 0x10, 0x12, 0x13, 0x14, 0x17, 0x18, 0x1A, 0x1B, 0x1E, 0x1F,
    0x20, 0x21, 0x23, 0x26, 0x27, 0x28, 0x2B, 0x2C, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34,
    0x39, 0x4E, 0x53, 0x3B,
    kKeyLeftShift, kKeyRightShift, kKeyLeftCtrl, kKeyRightCtrl, kKeyLeftAlt, kKeyRightAlt,
    kKeyBackspace, kKeyDelete, kKeyTab, kKeyEnter, kKeyKeypadEnter,
    kKeyLeft, kKeyRight, kKeyHome, kKeyEnd, kKeyUp, kKeyDown, kKeyPageUp, kKeyPageDown,
    kKeyToggle, kPassTime,
};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];
// A longer sequence only repeats what a shorter one reaches.
constexpr size_t kMaxEvents = 4096;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxEvents) return -1;
    {
        fuzz::StartedKernel started;
        for (size_t i = 0; i < size; ++i) {
            const uint32_t key = kKeys[(data[i] & 0x7F) % kKeyCount];
            if (key == kPassTime) {
                started.clock.now += 100;
                started.kernel.FrameUpdate();
            } else {
                started.Key(key, (data[i] & 0x80) == 0);
            }
        }
    }
    fuzz::EmptyScratchDirectory();
    return 0;
}
