// Per-frame and per-layout costs of the console: a game frame with a full
// console open, and the layout that re-wraps a full ring to a new width.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "kernel/host/kernel.h"
#include "platform/headless/fixed_glyph_rasteriser.h"
#include "platform/headless/null_graphics_device.h"
#include "platform/headless/scripted_keyboard.h"
#include "platform/headless/settable_tick_count.h"

namespace {

class NoGame final : public IHostGame {
public:
    uint8_t* FindPlayerObject() override { return nullptr; }
};

// A started kernel on a 1024 × 768 display that draws nowhere, with the real
// font, image loading and renderer, after the first frame has laid it out.
struct BenchKernel {
    BenchKernel() {
        kernel.Start(false);
        kernel.FrameUpdate();
    }

    ScriptedKeyboard keyboard;
    platform::SettableTickCount clock;
    NoGame game;
    NullGraphicsDevice device{1024, 768};
    FixedGlyphRasteriser glyphs;
    GraphicsBackend graphics{device, glyphs, platform::SystemImageDecoder()};
    KernelPlatform platform{keyboard, clock, game, nullptr, &graphics};
    Kernel kernel{platform};
};

// Text without spaces wraps hard, so every line is full (the newest one a
// character short, to keep its line end); a colour change every 16 characters.
std::string FullLines(uint32_t lines, uint32_t lineWidth) {
    std::string text;
    for (uint32_t i = 0; i + 1 < lines * (lineWidth - 1); ++i) {
        if (i % 16 == 0) text += std::string("~") + "rgbyop"[i / 16 % 6];
        text += static_cast<char>('!' + i % 90);
    }
    return text;
}

void BM_FrameWithFullConsole1024x708(benchmark::State& state) {
    BenchKernel bench;
    CConsole& console = bench.kernel.Console();
    console.Print("%s", FullLines(console.visibleLines, console.lineWidth).c_str());
    console.SetInputLine("bind ctrl f \"echo quick save\"");
    console.open = true;
    for (auto _ : state) bench.kernel.FrameUpdate();
    state.SetItemsProcessed(state.iterations() * console.visibleLines * (console.lineWidth - 1));
}
BENCHMARK(BM_FrameWithFullConsole1024x708)->Unit(benchmark::kMicrosecond);

void BM_LayoutConsoleRewrap80To128(benchmark::State& state) {
    BenchKernel bench;
    CmdSystem& commands = bench.kernel.Commands();
    CConsole& console = bench.kernel.Console();
    commands.Execute("con_width 640");
    commands.Execute("con_height 480");
    commands.Execute("reinit");
    for (uint32_t line = 0; line < console.lineCount; ++line)
        console.Print("~g%u ~wa line of the ring with a few words, re-wrapped at the new width", line);
    std::unique_ptr<CConsole> full(CConsole::Create());
    *full = console;
    commands.Execute("con_width 0");  // from now on the display mode: 128 cells
    for (auto _ : state) {
        state.PauseTiming();
        console = *full;
        state.ResumeTiming();
        commands.Execute("reinit");
    }
}
BENCHMARK(BM_LayoutConsoleRewrap80To128)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
