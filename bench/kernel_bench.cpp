// Per-call costs of a started kernel: cvar changes and command lines through
// the real registry and built-ins, Print, the closed-console frame with
// plugins loaded, and drawing the open console. Each reports the heap
// allocations it makes per iteration.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

#include "bench/bench_kernel.h"
#include "bench/heap_counter.h"

namespace {

// Runs the loop, then reports the heap allocations per iteration.
template <typename Body>
void CountingAllocations(benchmark::State& state, Body body) {
    const size_t before = HeapAllocationCount();
    for (auto _ : state) body();
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(HeapAllocationCount() - before),
                                                       benchmark::Counter::kAvgIterations);
}

// con_alpha has a change callback: each set runs the code-address test first.
void BM_SetConAlphaByName(benchmark::State& state) {
    BenchKernel bench;
    CmdSystem& commands = bench.kernel.Commands();
    int32_t value = 100;
    CountingAllocations(state, [&] {
        value = value == 100 ? 200 : 100;
        benchmark::DoNotOptimize(commands.SetCvar("con_alpha", CVAR_INT, CvarFromInt(value)));
    });
}
BENCHMARK(BM_SetConAlphaByName);

void BM_ExecuteEchoHelloWorld(benchmark::State& state) {
    BenchKernel bench;
    CmdSystem& commands = bench.kernel.Commands();
    if (commands.Execute("echo hello world") != CMDERR_NONE) return state.SkipWithError("echo failed");
    CountingAllocations(state, [&] { benchmark::DoNotOptimize(commands.Execute("echo hello world")); });
}
BENCHMARK(BM_ExecuteEchoHelloWorld);

void BM_ExecuteEcho60CharactersSixTokens(benchmark::State& state) {
    BenchKernel bench;
    CmdSystem& commands = bench.kernel.Commands();
    static const char line[] = "echo quorvel \"quick save slot\" twelve eighty thousands_words";
    static_assert(sizeof line - 1 == 60, "60 characters");
    if (commands.Execute(line) != CMDERR_NONE) return state.SkipWithError("the line failed");
    CountingAllocations(state, [&] { benchmark::DoNotOptimize(commands.Execute(line)); });
}
BENCHMARK(BM_ExecuteEcho60CharactersSixTokens);

void BM_Print80Characters(benchmark::State& state) {
    BenchKernel bench;
    CConsole& console = bench.kernel.Console();
    static const char line[] = "~gsaved ~wposition 12 at (1234.50, 20.25, -880.00) in the harbour, facing north.";
    static_assert(sizeof line - 1 == 80, "80 characters");
    CountingAllocations(state, [&] { benchmark::DoNotOptimize(console.Print("%s", line)); });
}
BENCHMARK(BM_Print80Characters);

// Loads count copies of frame_plugin.cpp, built beside this program; false
// when fewer loaded.
bool LoadFramePlugins(BenchKernel& bench, int64_t count) {
    const char* const plugins[] = {QUORVEL_BENCH_DIR "/frame_plugin_a.so", QUORVEL_BENCH_DIR "/frame_plugin_b.so"};
    for (int64_t i = 0; i < count; ++i) bench.kernel.Plugins().LoadPlugin(plugins[i]);
    int64_t loaded = 0;
    for (const CPlugin* plugin = bench.kernel.Plugins().Plugins(); plugin != nullptr; plugin = plugin->next) ++loaded;
    return loaded == count;
}

// A frame with the console closed: the keyboard poll of every key, then each
// plugin's frame callback. The plugins are real shared objects loaded through
// the plugin manager; with none loaded, the frame is the poll.
void BM_ClosedConsoleFrame(benchmark::State& state) {
    BenchKernel bench;
    if (!LoadFramePlugins(bench, state.range(0))) return state.SkipWithError("a plugin did not load");
    if (!bench.kernel.FrameUpdate()) return state.SkipWithError("the frame did not run");
    CountingAllocations(state, [&] { benchmark::DoNotOptimize(bench.kernel.FrameUpdate()); });
}
BENCHMARK(BM_ClosedConsoleFrame)->Arg(0)->Arg(1)->Arg(2);

// The same frame with notify lines on, none of them still shown: what the
// option costs a game whose console prints nothing.
void BM_ClosedConsoleFrameWithNotifyLines(benchmark::State& state) {
    const char* const options = QUORVEL_BENCH_DIR "/notify-lines.ini";
    std::FILE* file = std::fopen(options, "w");
    if (file == nullptr) return state.SkipWithError("cannot write the options file");
    std::fputs("[console]\nnotify_lines = 4\nnotify_seconds = 3\n", file);
    std::fclose(file);
    BenchKernel bench(options);
    bench.kernel.Console().Print("printed long ago");
    bench.clock.now += 60000;
    if (!bench.kernel.FrameUpdate()) return state.SkipWithError("the frame did not run");
    CountingAllocations(state, [&] { benchmark::DoNotOptimize(bench.kernel.FrameUpdate()); });
}
BENCHMARK(BM_ClosedConsoleFrameWithNotifyLines);

// The plugins' share of the closed-console frame alone.
void BM_PluginFrameCallbacks(benchmark::State& state) {
    BenchKernel bench;
    if (!LoadFramePlugins(bench, state.range(0))) return state.SkipWithError("a plugin did not load");
    CPluginManager& manager = bench.kernel.Plugins();
    CountingAllocations(state, [&] { manager.RunFrameCallbacks(false); });
}
BENCHMARK(BM_PluginFrameCallbacks)->Arg(1)->Arg(2);

// A frame of the open console whose text changed since the last one, or
// one that shows the same text and only blinks the cursor.
void BM_DrawConsole(benchmark::State& state) {
    BenchRenderer bench(static_cast<uint32_t>(state.range(0)));
    const bool changed = state.range(1) != 0;
    CountingAllocations(state, [&] {
        if (changed) ++bench.console->ring.textChanges;
        bench.renderer.DrawConsole();
    });
    state.counters["cells"] = static_cast<double>(bench.renderer.Layout().visibleLines * bench.console->ring.lineWidth);
}
BENCHMARK(BM_DrawConsole)
    ->ArgNames({"filled", "changed"})
    ->Args({100, 1})
    ->Args({80, 1})
    ->Args({100, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
