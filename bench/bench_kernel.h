// What the benchmarks share: a started kernel that draws nowhere, and text
// that fills the console's ring.
#ifndef QUORVEL_BENCH_BENCH_KERNEL_H
#define QUORVEL_BENCH_BENCH_KERNEL_H

#include <cstdint>
#include <string>

#include "kernel/host/kernel.h"
#include "platform/headless/fixed_glyph_rasteriser.h"
#include "platform/headless/null_graphics_device.h"
#include "platform/headless/scripted_keyboard.h"
#include "platform/headless/settable_tick_count.h"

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
inline std::string FullLines(uint32_t lines, uint32_t lineWidth) {
    std::string text;
    for (uint32_t i = 0; i + 1 < lines * (lineWidth - 1); ++i) {
        if (i % 16 == 0) text += std::string("~") + "rgbyop"[i / 16 % 6];
        text += static_cast<char>('!' + i % 90);
    }
    return text;
}

#endif
