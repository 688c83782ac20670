#include <string>

#include "tests/hook/hook_run.h"
#include "tests/hook/startup_dump.h"

namespace {

constexpr uint8_t kRelativeJump = 0xE9;
constexpr char kBanner[] = " ** Quorvel v1.0 **";

void ExpectKernelEntries(HookRun& run, const std::string& when) {
    const DeviceState now = run.table.Now();
    run.checks.Expect(now.reset != run.table.Own().reset && InModule(now.reset, run.kernel),
                      when + ", entry 14 (Reset) points into Zelkor.dll");
    run.checks.Expect(now.present != run.table.Own().present && InModule(now.present, run.kernel),
                      when + ", entry 15 (Present) points into Zelkor.dll");
}

// The jump waits in Present's code for the game's first frame.
void CheckLoaded(HookRun& run) {
    const DeviceState now = run.table.Now();
    run.checks.Expect(now.presentCode[0] == kRelativeJump, "after loading, Present starts with a jump (0xE9)");
    run.checks.Expect(now.reset == run.table.Own().reset && now.present == run.table.Own().present,
                      "after loading, the method table is unchanged");
}

// The first frame moves the hooks into the table and takes the jump out;
// the kernel starts in the next one.
void CheckFirstFrames(HookRun& run) {
    ExpectPresented(run, "the first Present");
    ExpectKernelEntries(run, "after the first Present");
    run.checks.Expect(run.table.Now().presentCode == run.table.Own().presentCode,
                      "after the first Present, Present's code bytes are back as they were");
    run.checks.Expect(!StartupDumpExists(), "after the first Present, the kernel has not started yet");
    ExpectPresented(run, "the second Present");
    run.checks.Expect(StartupDumpHasLine(kBanner),
                      std::string("after the second Present, started.txt holds \"") + kBanner + "\"");
    ExpectKernelEntries(run, "after the second Present");
}

// Code that writes the device's own Present back between frames bypasses
// the kernel until the next Reset hooks the table again.
void CheckOverwrittenEntry(HookRun& run, HRESULT runtimeReset) {
    const DeviceState own = run.table.Own();
    if (!run.checks.Expect(run.table.OverwritePresent(own.present), "entry 15 can be overwritten")) return;
    ExpectPresented(run, "a Present past the kernel");
    const DeviceState now = run.table.Now();
    run.checks.Expect(now.present == own.present && now.presentCode == own.presentCode,
                      "a Present past the kernel leaves entry 15 and Present's code as they were");
    const HRESULT result = run.screen.Reset();
    run.checks.Expect(result == runtimeReset, "Reset returns what the runtime returns (" +
                                                  std::to_string(runtimeReset) + "), not " + std::to_string(result));
    ExpectKernelEntries(run, "after Reset");
    ExpectPresented(run, "a Present after Reset");
    ExpectKernelEntries(run, "after a Present after Reset");
}

}  // namespace

void CheckHooked(HookRun& run, HRESULT runtimeReset) {
    CheckLoaded(run);
    CheckFirstFrames(run);
    CheckOverwrittenEntry(run, runtimeReset);
    ExpectNoErrorBox(run);
}
