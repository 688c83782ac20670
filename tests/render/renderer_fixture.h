// A real console drawn by a renderer over a recording device and a recording
// font, with the console cvars as plain cells, a settable clock, and a
// decoder that knows two images: the file sunset.img and the built-in one.
#ifndef QUORVEL_TESTS_RENDERER_FIXTURE_H
#define QUORVEL_TESTS_RENDERER_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kernel/console/console_renderer.h"
#include "tests/support/fake_image_decoder.h"
#include "tests/support/recording_device.h"
#include "tests/support/recording_font.h"
#include "tests/support/ring_text.h"
#include "backends/headless/settable_tick_count.h"

class RendererTest : public ::testing::Test {
protected:
    static constexpr uint32_t kSunset = 0xFFFF8040, kBlack = 0xFF000000;

    RendererTest();
    ~RendererTest() override { renderer.ReleaseBackground(); }

    // The texel at (0, 0) of the background texture.
    uint32_t BackgroundColour() const;
    // The four vertices of the background quad as the device holds them.
    std::vector<ScreenVertex> QuadVertices() const;
    // The newest line of the ring.
    std::string NewestLine() const { return RingLine(*console, console->ring.writeLine - 1); }

    std::unique_ptr<CConsole> console{CConsole::Create()};
    CvarValue autorestart = CvarFromInt(0), posX = CvarFromInt(0), posY = CvarFromInt(0);
    CvarValue width = CvarFromInt(0), height = CvarFromInt(0), alpha = CvarFromInt(128);
    CvarValue texture = CvarFromString("sunset.img");
    const BuiltinCvarPointers cvars{&autorestart, &posX, &posY, &width, &height, &alpha, &texture};
    RecordingDevice device;
    FakeImageDecoder decoder;
    backends::SettableTickCount clock;
    BackgroundImageLoader images;
    RecordingFont font;
    ConsoleRenderer renderer{*console, device, font, cvars, clock, images};
};

#endif
