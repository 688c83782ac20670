/*
 * Chooses and loads, once per process, the Direct3D 8 runtime that the game's calls are passed to.
 * TheNextRuntime tries the path the chain file beside the loader names. A lookup that throws, a
 * load that fails, a path that turns out to be the loader itself, or a DLL the Direct3DCreate8
 * check rejects each fall back to TheSystemRuntime. Each LaunchError becomes one log line instead
 * of leaving these functions, and a failed system runtime leaves a null module.
 */
#include "tools/loader/next_runtime.h"

#include "tools/launch/launch_error.h"
#include "tools/launch/module_file.h"
#include "tools/launch/present_offset.h"
#include "tools/launch/probe_device.h"
#include "tools/loader/chain_file.h"
#include "tools/loader/loader_log.h"
#include "tools/loader/loader_module.h"

namespace {

NextRuntime Load(const std::string& path) {
    Library module = LoadModule(path, "the next Direct3D 8 runtime");
    // Passing the game's calls on to itself would never end.
    if (module.get() == LoaderModule()) throw LaunchError(path + " is this loader itself");
    // One without it would leave the game with no Direct3D at all.
    Direct3DCreate8Of(module.get(), path);
    return NextRuntime{module.release(), path};
}

NextRuntime LoadSystemRuntime() {
    try {
        return Load(SystemRuntimePath());
    } catch (const LaunchError& error) {
        LogLine(std::string(error.what()) + "; the game gets no Direct3D 8");
        // With a null module, RuntimeExport hands back null for every export name.
        return NextRuntime{nullptr, ""};
    }
}

NextRuntime LoadNextRuntime() {
    std::string chained;
    try {
        chained = ChainedRuntimePath(ModuleDirectory(LoaderModule()));
    } catch (const LaunchError& error) {
        LogLine(std::string(error.what()) + ", so the system's d3d8.dll runs");
    }
    // Empty both after the lookup threw and when it returned no path.
    if (chained.empty()) return TheSystemRuntime();
    try {
        return Load(chained);
    } catch (const LaunchError& error) {
        LogLine("the DLL " + std::string(kChainFile) + " names cannot be used, so the system's d3d8.dll runs: " +
                error.what());
        return TheSystemRuntime();
    }
}

}  // namespace

const NextRuntime& TheNextRuntime() {
    // A function-local static is loaded on the first call only, and concurrent first calls wait
    // for that one initialization.
    static const NextRuntime runtime = LoadNextRuntime();
    return runtime;
}

const NextRuntime& TheSystemRuntime() {
    static const NextRuntime runtime = LoadSystemRuntime();
    return runtime;
}
