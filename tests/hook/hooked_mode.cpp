#include <string>

#include "tests/hook/holder_process.h"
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

// A second copy of the kernel, served by the record of its own file, finds
// this one serving: its jump would save this one's as Present's own code.
void CheckSecondKernel(HookRun& run) {
    const DeviceState before = run.table.Now();
    const std::string second = ProgramDirectory() + "Zelkor2.dll";
    if (!run.checks.Expect(CopyFileA((ProgramDirectory() + "Zelkor.dll").c_str(), second.c_str(), FALSE),
                           "Zelkor.dll can be copied to Zelkor2.dll"))
        return;
    HolderProcess holder(second, PresentOffset(run.table), std::to_string(GetCurrentProcessId()));
    if (!run.checks.Expect(holder.Error().empty(), holder.Error())) return;
    run.checks.Expect(LoadLibraryA(second.c_str()) != nullptr, "Zelkor2.dll loads");
    run.checks.Expect(holder.Stop(), "the second holder ends with status 0");
    const DeviceState now = run.table.Now();
    run.checks.Expect(now.presentCode == before.presentCode, "after Zelkor2.dll loads, Present's code holds the same jump");
    run.checks.Expect(now.reset == before.reset && now.present == before.present,
                      "after Zelkor2.dll loads, the method table is unchanged");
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

// The serving kernel pinned its library: a FreeLibrary, as a tool that
// unloads it would call, leaves it mapped, and the game's frames and resets
// go on through it.
void CheckUnloaded(HookRun& run, HRESULT runtimeReset) {
    FreeLibrary(run.kernel);
    run.checks.Expect(GetModuleHandleA("Zelkor.dll") == run.kernel, "after FreeLibrary, Zelkor.dll is still loaded");
    ExpectPresented(run, "a Present after FreeLibrary");
    const HRESULT result = run.screen.Reset();
    run.checks.Expect(result == runtimeReset, "a Reset after FreeLibrary returns what the runtime returns");
    ExpectPresented(run, "a Present after a Reset after FreeLibrary");
    ExpectKernelEntries(run, "after FreeLibrary");
}

}  // namespace

void CheckHooked(HookRun& run, HRESULT runtimeReset) {
    CheckLoaded(run);
    CheckSecondKernel(run);
    CheckFirstFrames(run);
    CheckOverwrittenEntry(run, runtimeReset);
    CheckUnloaded(run, runtimeReset);
    ExpectNoErrorBox(run);
}
