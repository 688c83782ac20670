/*
 * Helpers that every mode's checks share. They present a frame through whatever entry 15 holds and
 * check for S_OK. They wait a bounded time for the kernel's error box, or for its absence. They
 * also give the Present offset within d3d8.dll that is handed to the holder.
 */
#include "tests/hook/hook_run.h"

#include "tests/support/error_box.h"

void ExpectPresented(HookRun& run, const std::string& which) {
    // The call goes through the method table, so it reaches the kernel's hook or the device's own
    // Present, whichever entry 15 holds now.
    const HRESULT result = run.screen.Device()->Present(nullptr, nullptr, nullptr, nullptr);
    run.checks.Expect(result == S_OK, which + " returns S_OK, not " + std::to_string(result));
}

void ExpectNoErrorBox(HookRun& run) {
    HWND box = WaitForErrorBox(kNoErrorBoxWaitMs);
    // A box that appears when none is expected still fails the check and is closed.
    if (!run.checks.Expect(box == nullptr, "no error box; it says: " + (box ? ErrorBoxText(box) : ""))) {
        CloseErrorBox(box);
    }
}

void ExpectErrorBox(HookRun& run, const std::string& message) {
    HWND box = WaitForErrorBox(kErrorBoxWaitMs);
    if (!run.checks.Expect(box != nullptr, "an error box appears")) return;
    const std::string text = ErrorBoxText(box);
    run.checks.Expect(text.find(message) != std::string::npos,
                      "the error box tells \"" + message + "\"; it says: " + text);
    run.checks.Expect(CloseErrorBox(box), "the error box closes");
}

uint32_t PresentOffset(const DeviceTable& table) {
    // Present at d3d8.dll's base + 0x1A2B0 gives 0x1A2B0.
    return static_cast<uint32_t>(static_cast<const uint8_t*>(table.Own().present) -
                                 reinterpret_cast<const uint8_t*>(GetModuleHandleA("d3d8.dll")));
}
