/*
 * Checks a run in which the kernel must leave the game alone: after loading and after two
 * Presents, Present's code bytes and the device's method table must still match the recorded own
 * state, and the kernel must not start. CheckNoWorld, CheckInert and CheckNotCode all share these
 * frame checks and differ only in the error box they expect. CheckNotCode also compares d3d8.dll's
 * first bytes with a copy taken before loading.
 */
#include <cstring>
#include <string>

#include "tests/hook/hook_run.h"
#include "tests/hook/startup_dump.h"

namespace {

constexpr char kNoGameMessage[] = "Unknown game version detected!";
constexpr char kNotCodeMessage[] = "Unable to hook the Direct3D 8 device!";

// Compares the live state with run.table.Own(), so any patch to the code or any swapped table
// entry fails the check.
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
    // A missing dump means the start-up script never ran.
    run.checks.Expect(!StartupDumpExists(), "the kernel does not start");
}

}  // namespace

void CheckNoWorld(HookRun& run) {
    CheckFramesUntouched(run);
    ExpectErrorBox(run, kNoGameMessage);
}

void CheckInert(HookRun& run) {
    CheckFramesUntouched(run);
    ExpectNoErrorBox(run);
}

void CheckNotCode(HookRun& run, const CodeBytes& headersBefore) {
    CodeBytes headers;
    // Copies as many bytes as CodeBytes holds from the module's base address, to check that
    // loading wrote nothing there.
    std::memcpy(headers.data(), GetModuleHandleA("d3d8.dll"), headers.size());
    run.checks.Expect(headers == headersBefore, "after loading, d3d8.dll's first bytes are unchanged");
    CheckFramesUntouched(run);
    ExpectErrorBox(run, kNotCodeMessage);
}
