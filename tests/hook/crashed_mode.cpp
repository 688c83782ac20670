/*
 * Checks that a fault inside the kernel's work for a frame retires the kernel instead of ending
 * the game. It swaps entry 9 for a function that writes through a null pointer, presents a frame,
 * then puts the entry back. It then expects entries 14 and 15 to be the device's own again, no
 * startup dump, and a crash log that names the fault and a stack through Zelkor.dll. Later
 * Presents and a Reset must still succeed with no error box.
 */
#include <d3d8.h>

#include <string>

#include "tests/hook/holder_process.h"
#include "tests/hook/hook_run.h"
#include "tests/hook/startup_dump.h"
#include "tests/support/read_file.h"

namespace {

// Only the kernel asks the device for its creation parameters, on its
// first frame, so the fault is the kernel's own frame work's.
constexpr size_t kGetCreationParametersSlot = 9;

// volatile makes every call load the pointer, so the compiler cannot treat the store as known to
// be through null and drop or fold it.
int* volatile nowhere = nullptr;

// Its signature matches entry 9, so a call through the table lands here; the store faults before
// the return is reached.
HRESULT STDMETHODCALLTYPE WritesNowhere(IDirect3DDevice8*, D3DDEVICE_CREATION_PARAMETERS*) {
    *nowhere = 1;
    return S_OK;
}

// The crash log is read from this program's folder; an unreadable or missing log gives text that
// fails both checks below.
std::string CrashLog() { return ReadFile(ProgramDirectory() + "quorvel-crash.log"); }

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

void CheckCrashed(HookRun& run) {
    ExpectPresented(run, "the first Present");
    void* own = nullptr;
    // own gets the device's GetCreationParameters so it can be written back after the fault.
    const bool replaced = run.table.Overwrite(kGetCreationParametersSlot, reinterpret_cast<void*>(&WritesNowhere), &own);
    if (!run.checks.Expect(replaced, "entry 9 (GetCreationParameters) can be replaced"))
        return;
    ExpectPresented(run, "the second Present, in whose frame work the kernel faults");
    // Restored before any more frames, so later callers of entry 9 reach the device's own method;
    // this call's result is not checked.
    run.table.Overwrite(kGetCreationParametersSlot, own);
    const DeviceState now = run.table.Now();
    run.checks.Expect(now.reset == run.table.Own().reset && now.present == run.table.Own().present,
                      "after the fault, entries 14 and 15 are the device's own again");
    run.checks.Expect(!StartupDumpExists(), "the kernel has not started");
    const std::string log = CrashLog();
    // Under 32-bit Wine run through qemu-user the write arrives as an illegal instruction.
    run.checks.Expect(Holds(log, "The console crashed in the console's frame work (Present)\nException 0xC000") &&
                          Holds(log, ") at hook_host.exe+0x"),
                      "quorvel-crash.log tells the fault; it holds:\n" + log);
    run.checks.Expect(Holds(log, "\n  Zelkor.dll+0x"), "the crash log's stack passes through Zelkor.dll");
    ExpectPresented(run, "the third Present");
    run.checks.Expect(SUCCEEDED(run.screen.Reset()), "a Reset after the fault succeeds");
    ExpectPresented(run, "the Present after the Reset");
    run.checks.Expect(run.table.Now().present == run.table.Own().present, "the kernel's hooks stay out");
    ExpectNoErrorBox(run);
}
