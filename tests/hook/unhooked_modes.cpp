#include <string>

#include "tests/support/error_box.h"
#include "tests/hook/hook_run.h"
#include "tests/hook/startup_dump.h"

namespace {

constexpr char kNoGameMessage[] = "Unknown game version detected!";

void ExpectUntouched(HookRun& run, const std::string& when) {
    const DeviceState now = run.table.Now();
    const DeviceState& own = run.table.Own();
    run.checks.Expect(now.presentCode == own.presentCode, when + ", Present's code bytes are unchanged");
    run.checks.Expect(now.reset == own.reset && now.present == own.present, when + ", the method table is unchanged");
}

// The game's frames run as if there were no kernel.
void CheckFramesUntouched(HookRun& run) {
    ExpectUntouched(run, "after loading");
    ExpectPresented(run, "the first Present");
    ExpectPresented(run, "the second Present");
    ExpectUntouched(run, "after two Presents");
    run.checks.Expect(!StartupDumpExists(), "the kernel does not start");
}

}  // namespace

void CheckNoWorld(HookRun& run) {
    CheckFramesUntouched(run);
    HWND box = WaitForErrorBox(kErrorBoxWaitMs);
    if (!run.checks.Expect(box != nullptr, "an error box appears")) return;
    const std::string text = ErrorBoxText(box);
    run.checks.Expect(text.find(kNoGameMessage) != std::string::npos,
                      std::string("the error box tells \"") + kNoGameMessage + "\"; it says: " + text);
    run.checks.Expect(CloseErrorBox(box), "the error box closes");
}

void CheckInert(HookRun& run) {
    CheckFramesUntouched(run);
    ExpectNoErrorBox(run);
}
