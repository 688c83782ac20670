// Per-frame and per-layout costs of the console: a game frame with a full
// console open, and the layout that re-wraps a full ring to a new width.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_kernel.h"

namespace {

void BM_FrameWithFullConsole1024x708(benchmark::State& state) {
    BenchKernel bench;
    CConsole& console = bench.kernel.Console();
    const uint32_t visibleLines = bench.kernel.Layout()->visibleLines;
    console.Print("%s", FullLines(visibleLines, console.ring.lineWidth).c_str());
    console.SetInputLine("bind ctrl f \"echo quick save\"");
    console.open = true;
    for (auto _ : state) bench.kernel.FrameUpdate();
    state.SetItemsProcessed(state.iterations() * visibleLines * (console.ring.lineWidth - 1));
}
BENCHMARK(BM_FrameWithFullConsole1024x708)->Unit(benchmark::kMicrosecond);

void BM_LayoutConsoleRewrap80To128(benchmark::State& state) {
    BenchKernel bench;
    CmdSystem& commands = bench.kernel.Commands();
    CConsole& console = bench.kernel.Console();
    commands.Execute("con_width 640");
    commands.Execute("con_height 480");
    commands.Execute("reinit");
    for (uint32_t line = 0; line < console.ring.lineCount; ++line)
        console.Print("~g%u ~wa line of the ring with a few words, re-wrapped at the new width", line);
    const auto full = std::make_unique<ConsoleText>(console.ring);
    commands.Execute("con_width 0");  // from now on the display mode: 128 cells
    for (auto _ : state) {
        state.PauseTiming();
        console.ring = *full;
        state.ResumeTiming();
        commands.Execute("reinit");
    }
}
BENCHMARK(BM_LayoutConsoleRewrap80To128)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
