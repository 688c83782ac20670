// The kernel as the shell, the fuzz targets, the benchmarks and the tests
// run it, without a game window: a scripted keyboard on a settable clock, the
// game the caller names or none, and a device only when asked for one.
//
// What KernelBackends leaves optional (a line observer, the options file, a
// clipboard, a keyboard layout) is set on supplied before kernel.Start.
#ifndef QUORVEL_HEADLESS_KERNEL_H
#define QUORVEL_HEADLESS_KERNEL_H

#include <cstdint>
#include <optional>

#include "backends/headless/fixed_glyph_rasteriser.h"
#include "backends/headless/scripted_keyboard.h"
#include "backends/headless/settable_tick_count.h"
#include "kernel/service/kernel.h"

namespace backends {

// No game in the process: there is no player to find.
class NoPlayerFinder final : public IPlayerFinder {
public:
    uint8_t* FindPlayerObject() override { return nullptr; }
};

class HeadlessKernel {
    // The kernel is made last, so it is gone before anything it uses.
    NoPlayerFinder noGame;
    FixedGlyphRasteriser glyphs;
    std::optional<GraphicsBackend> graphics;

public:
    // game, when given, must outlive the kernel; without it there is none.
    explicit HeadlessKernel(IPlayerFinder* game = nullptr);
    HeadlessKernel(const HeadlessKernel&) = delete;
    HeadlessKernel& operator=(const HeadlessKernel&) = delete;

    // From the next start on, the kernel lays out and draws on device, with
    // the fixed glyphs and images from the system's decoder, or from images.
    // Both must outlive the kernel.
    void DrawOn(IGraphicsDevice& device, platform::IImageDecoder* images = nullptr);

    SettableTickCount clock;
    ScriptedKeyboard keyboard{clock};
    KernelBackends supplied;
    Kernel kernel{supplied};
};

}  // namespace backends

#endif
