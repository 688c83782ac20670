// What the benchmarks share: a started kernel that draws nowhere, and text
// that fills the console's ring.
#ifndef QUORVEL_BENCH_BENCH_KERNEL_H
#define QUORVEL_BENCH_BENCH_KERNEL_H

#include <cstdint>
#include <memory>
#include <string>

#include "kernel/console/console_renderer.h"
#include "kernel/console/texture_font.h"
#include "platform/fallback_image.h"
#include "backends/headless/fixed_glyph_rasteriser.h"
#include "backends/headless/headless_kernel.h"
#include "backends/headless/null_graphics_device.h"
#include "backends/headless/settable_tick_count.h"

// A started kernel on a 1024 × 768 display that draws nowhere, with the real
// font, image loading and renderer, after the first frame has laid it out.
struct BenchKernel {
    // optionsFile, when given, is the kernel's quorvel.ini.
    explicit BenchKernel(const char* optionsFile = nullptr) {
        headless.DrawOn(device);
        headless.supplied.optionsFile = optionsFile;
        kernel.Start(false);
        kernel.FrameUpdate();
    }

    backends::NullGraphicsDevice device{1024, 768};
    backends::HeadlessKernel headless;
    Kernel& kernel = headless.kernel;
    backends::SettableTickCount& clock = headless.clock;
};

// Text without spaces wraps hard, so every line is full (the newest one a
// character short, to keep its line end); a colour change every 16 characters.
inline std::string FullLines(uint32_t lines, uint32_t lineWidth) {
    std::string text;
    for (uint32_t i = 0; i + 1 < lines * (lineWidth - 1); ++i) {
        if (i % 16 == 0) text += std::string("~") + "rgbyop"[i / 16 % 6];
        text += static_cast<char>('!' + i % 90);
    }
    return text;
}

// A renderer of its own over a null device, so the loop times DrawConsole
// and nothing else of the frame.
struct BenchRenderer {
    explicit BenchRenderer(uint32_t filledPercent) {
        font->RestoreFontObjects();
        renderer.LayoutConsole();
        const uint32_t lines = renderer.Layout().visibleLines * filledPercent / 100;
        console->Print("%s", FullLines(lines, console->ring.lineWidth).c_str());
        console->SetInputLine("bind ctrl f \"echo quick save\"");
        console->open = true;
    }
    ~BenchRenderer() {
        renderer.ReleaseBackground();
        font->ReleaseFontObjects();
    }

    backends::NullGraphicsDevice device{1024, 768};
    backends::FixedGlyphRasteriser glyphs;
    std::unique_ptr<CConsole> console{CConsole::Create()};
    std::unique_ptr<TextureFont> font{TextureFont::Create(device, glyphs)};
    CvarValue autorestart = CvarFromInt(0), posX = CvarFromInt(0), posY = CvarFromInt(0);
    CvarValue width = CvarFromInt(0), height = CvarFromInt(0), alpha = CvarFromInt(200);
    CvarValue texture = CvarFromString("");
    const BuiltinCvarPointers cvars{&autorestart, &posX, &posY, &width, &height, &alpha, &texture};
    backends::SettableTickCount clock;
    BackgroundImageLoader images{device, platform::SystemImageDecoder(), platform::FallbackImage()};
    ConsoleRenderer renderer{*console, device, *font, cvars, clock, images};
};

#endif
