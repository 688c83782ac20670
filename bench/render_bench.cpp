// Per-frame and per-layout costs of the console renderer: a frame of a full
// console, and the layout that re-wraps a full ring to a new width.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "kernel/console/console_renderer.h"
#include "kernel/console/fixed_glyph_rasteriser.h"
#include "kernel/console/null_graphics_device.h"
#include "kernel/console/texture_font.h"
#include "platform/fallback_image.h"
#include "platform/posix/png_jpeg_decoder.h"

namespace {

class ConstantTickCount final : public platform::ITickCount {
public:
    uint32_t Now() override { return 0; }
};

// A console on a 1024 × 768 display that draws nowhere, with the real font,
// image loading and renderer; the window size comes from the cvar cells.
struct Kernel {
    explicit Kernel(int32_t widthCvar, int32_t heightCvar)
        : width(CvarFromInt(widthCvar)), height(CvarFromInt(heightCvar)),
          font(TextureFont::Create(device, rasteriser)) {
        font->RestoreFontObjects();
    }
    ~Kernel() { renderer.ReleaseBackground(); }

    std::unique_ptr<CConsole> console{CConsole::Create()};
    CvarValue zero = CvarFromInt(0), width, height, alpha = CvarFromInt(128), texture = CvarFromString("");
    BuiltinCvarPointers cvars{&zero, &zero, &zero, &width, &height, &alpha, &texture};
    NullGraphicsDevice device{1024, 768};
    FixedGlyphRasteriser rasteriser;
    std::unique_ptr<TextureFont> font;
    ConstantTickCount clock;
    platform::PngJpegDecoder decoder;
    BackgroundImageLoader images{device, decoder, platform::FallbackImage()};
    ConsoleRenderer renderer{*console, device, *font, cvars, clock, images};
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

void BM_DrawConsoleFull1024x708(benchmark::State& state) {
    Kernel kernel(0, 0);
    kernel.renderer.LayoutConsole();
    kernel.console->Print("%s", FullLines(kernel.console->visibleLines, kernel.console->lineWidth).c_str());
    kernel.console->SetInputLine("bind ctrl f \"echo quick save\"");
    for (auto _ : state) kernel.renderer.DrawConsole();
    state.SetItemsProcessed(state.iterations() * kernel.console->visibleLines * (kernel.console->lineWidth - 1));
}
BENCHMARK(BM_DrawConsoleFull1024x708)->Unit(benchmark::kMicrosecond);

void BM_LayoutConsoleRewrap80To128(benchmark::State& state) {
    Kernel kernel(640, 480);
    kernel.renderer.LayoutConsole();
    for (uint32_t line = 0; line < kernel.console->lineCount; ++line)
        kernel.console->Print("~g%u ~wa line of the ring with a few words, re-wrapped at the new width", line);
    std::unique_ptr<CConsole> full(CConsole::Create());
    *full = *kernel.console;
    kernel.width = CvarFromInt(0);  // from now on the display mode: 128 cells
    for (auto _ : state) {
        state.PauseTiming();
        *kernel.console = *full;
        state.ResumeTiming();
        kernel.renderer.LayoutConsole();
    }
}
BENCHMARK(BM_LayoutConsoleRewrap80To128)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
