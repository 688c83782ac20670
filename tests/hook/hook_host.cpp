// The game's side of the hook tests: a real Direct3D 8 device, the kernel's
// record filled by a second process (hook_holder), then Zelkor.dll loaded
// here as the game would get it, and its hook watched frame by frame.
// Prints one line per failed check.
// Usage: hook_host hooked|noworld|inert|notcode|crash
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "gamesim/simulated_game.h"
#include "tests/hook/holder_process.h"
#include "tests/hook/hook_run.h"
#include "tests/hook/startup_dump.h"

namespace {

enum class Mode { kHooked, kNoWorld, kInert, kNotCode, kCrash };

bool ParseMode(const std::string& name, Mode& mode) {
    constexpr std::pair<const char*, Mode> kModes[] = {
        {"hooked", Mode::kHooked}, {"noworld", Mode::kNoWorld}, {"inert", Mode::kInert}, {"notcode", Mode::kNotCode},
        {"crash", Mode::kCrash}};
    for (const auto& [modeName, value] : kModes) {
        if (name == modeName) {
            mode = value;
            return true;
        }
    }
    return false;
}

// The holder names this process, or, in the inert mode, itself; in the
// notcode mode it gives the offset of d3d8.dll's first byte.
HMODULE LoadServedKernel(const DeviceTable& table, Mode mode, CheckList& checks) {
    const HMODULE runtime = GetModuleHandleA("d3d8.dll");
    if (!checks.Expect(InModule(table.Own().present, runtime), "the device's Present lies in d3d8.dll") ||
        !checks.Expect(PrepareStartupScript(), "autoexec.cfg can be written"))
        return nullptr;
    const std::string kernelPath = ProgramDirectory() + "Zelkor.dll";
    HolderProcess holder(kernelPath, mode == Mode::kNotCode ? 0 : PresentOffset(table),
                         mode == Mode::kInert ? "self" : std::to_string(GetCurrentProcessId()));
    if (!checks.Expect(holder.Error().empty(), holder.Error())) return nullptr;
    const HMODULE kernel = LoadLibraryA(kernelPath.c_str());
    checks.Expect(kernel != nullptr, "Zelkor.dll loads");
    checks.Expect(holder.Stop(), "the holder ends with status 0");
    return kernel;
}

int Run(Mode mode) {
    CheckList checks;
    // The game imports d3d8.dll, so it stays loaded to the end of the
    // process, past the kernel's own end.
    LoadLibraryA("d3d8.dll");
    Win32TestDevice screen;
    if (!checks.Expect(screen.Error().empty(), "a device is made: " + screen.Error())) return 1;
    const HRESULT runtimeReset = screen.Reset();
    DeviceTable table(screen.Device());
    CodeBytes runtimeHeaders;
    std::memcpy(runtimeHeaders.data(), GetModuleHandleA("d3d8.dll"), runtimeHeaders.size());
    const HMODULE kernel = LoadServedKernel(table, mode, checks);
    if (kernel == nullptr) return 1;
    HookRun run{screen, table, kernel, checks};
    if (mode == Mode::kHooked) CheckHooked(run, runtimeReset);
    if (mode == Mode::kNoWorld) CheckNoWorld(run);
    if (mode == Mode::kInert) CheckInert(run);
    if (mode == Mode::kNotCode) CheckNotCode(run, runtimeHeaders);
    if (mode == Mode::kCrash) CheckCrashed(run);
    if (checks.Failures() != 0) return 1;
    // The last word of a run that passed, for a runner that cannot trust
    // the exit status alone (tools/wine/finished.sh).
    std::puts("every check held");
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Mode mode;
    if (argc != 2 || !ParseMode(argv[1], mode)) {
        std::fputs("usage: hook_host hooked|noworld|inert|notcode|crash\n", stderr);
        return 2;
    }
    std::unique_ptr<gamesim::SimulatedGame> game;
    if (mode != Mode::kNoWorld) {
        std::string error;
        game = gamesim::SimulatedGame::Create(0, gamesim::World::kDefault, error);
        if (game == nullptr) {
            std::printf("FAIL: the simulated game is laid out: %s\n", error.c_str());
            return 1;
        }
    }
    return Run(mode);
}
