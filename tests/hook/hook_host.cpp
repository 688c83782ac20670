// The game's side of the hook tests: a real Direct3D 8 device, the kernel's
// record filled by a second process (hook_holder), then Zelkor.dll loaded
// here as the game would get it, and its hook watched frame by frame.
// Prints one line per failed check.
// Usage: hook_host hooked|noworld|inert
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "hostsim/simulated_game.h"
#include "tests/hook/holder_process.h"
#include "tests/hook/hook_run.h"
#include "tests/hook/startup_dump.h"

namespace {

enum class Mode { kHooked, kNoWorld, kInert };

bool ParseMode(const std::string& name, Mode& mode) {
    constexpr std::pair<const char*, Mode> kModes[] = {
        {"hooked", Mode::kHooked}, {"noworld", Mode::kNoWorld}, {"inert", Mode::kInert}};
    for (const auto& [modeName, value] : kModes) {
        if (name == modeName) {
            mode = value;
            return true;
        }
    }
    return false;
}

// The holder names this process, or, in the inert mode, itself.
HMODULE LoadServedKernel(const DeviceTable& table, Mode mode, CheckList& checks) {
    const HMODULE runtime = GetModuleHandleA("d3d8.dll");
    if (!checks.Expect(InModule(table.Own().present, runtime), "the device's Present lies in d3d8.dll") ||
        !checks.Expect(PrepareStartupScript(), "autoexec.cfg can be written"))
        return nullptr;
    const auto presentOffset = static_cast<uint32_t>(static_cast<const uint8_t*>(table.Own().present) -
                                                     reinterpret_cast<const uint8_t*>(runtime));
    const std::string kernelPath = ProgramDirectory() + "Zelkor.dll";
    HolderProcess holder(kernelPath, presentOffset,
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
    const HMODULE kernel = LoadServedKernel(table, mode, checks);
    if (kernel == nullptr) return 1;
    HookRun run{screen, table, kernel, checks};
    if (mode == Mode::kHooked) CheckHooked(run, runtimeReset);
    if (mode == Mode::kNoWorld) CheckNoWorld(run);
    if (mode == Mode::kInert) CheckInert(run);
    return checks.Failures() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Mode mode;
    if (argc != 2 || !ParseMode(argv[1], mode)) {
        std::fputs("usage: hook_host hooked|noworld|inert\n", stderr);
        return 2;
    }
    std::unique_ptr<hostsim::SimulatedGame> game;
    if (mode != Mode::kNoWorld) {
        std::string error;
        game = hostsim::SimulatedGame::Create(0, hostsim::World::kDefault, error);
        if (game == nullptr) {
            std::printf("FAIL: the simulated game is laid out: %s\n", error.c_str());
            return 1;
        }
    }
    return Run(mode);
}
