/*
 * Checks GdiGlyphRasteriser on its own and inside TextureFont. The fixture makes a 64 by 64 canvas
 * and then selects the font before each test, the order the rasteriser needs. The order test shows
 * that without a canvas or a font its calls give zero, null or false and draw nothing. The last
 * test builds the font over a RecordingDevice, draws each printable character, and follows its
 * quad's texture coordinates back into the recorded texture to find non-zero texels.
 */
#include "backends/win32/gdi_glyph_rasteriser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "kernel/console/texture_font.h"
#include "tests/support/recording_device.h"

namespace {

using backends::GdiGlyphRasteriser;

// The font's default: 10 points at 96 pixels per inch. In the test prefix
// Courier New is Liberation Mono, its metric twin.
constexpr GlyphFont kCourierNew{"Courier New", -13, 400, false};
constexpr int32_t kCellWidth = 8, kCellHeight = 15;

class GdiGlyphRasteriserTest : public ::testing::Test {
protected:
    static constexpr uint32_t kSide = 64;

    void SetUp() override {
        ASSERT_TRUE(rasteriser.CreateCanvas(kSide, kSide));
        ASSERT_TRUE(rasteriser.SelectFont(kCourierNew));
    }

    // CanvasPixels is read as kSide 32-bit pixels per row with no padding.
    uint32_t Pixel(uint32_t x, uint32_t y) const { return rasteriser.CanvasPixels()[y * kSide + x]; }

    GdiGlyphRasteriser rasteriser;
};

TEST_F(GdiGlyphRasteriserTest, CourierNewAtTenPointsHasMonospacedCells) {
    EXPECT_EQ(96, rasteriser.PixelsPerInchY());
    // Wide, narrow, punctuation and blank characters all measure the same, which shows the cells
    // are monospaced.
    for (char c : {'W', 'i', '.', ' '}) {
        SCOPED_TRACE(c);
        const GlyphExtent extent = rasteriser.MeasureCharacter(c);
        EXPECT_EQ(kCellWidth, extent.cx);
        EXPECT_EQ(kCellHeight, extent.cy);
    }
}

TEST_F(GdiGlyphRasteriserTest, DrawsGreyCoverageInsideTheCellOnly) {
    const uint32_t left = 20, top = 30;
    rasteriser.DrawCharacter(left, top, 'W');
    uint32_t inked = 0;
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            const uint32_t pixel = Pixel(x, y);
            if (pixel == 0) continue;
            ++inked;
            // With the cell at (20, 30), ink may only fall in x 20 to 27 and y 30 to 44.
            EXPECT_TRUE(x >= left && x < left + kCellWidth && y >= top && y < top + kCellHeight) << x << "," << y;
            // Multiplying the low byte by 0x010101 copies it into all three colour bytes, so 0x7F
            // must appear as 0x7F7F7F: equal red, green and blue and a zero top byte.
            EXPECT_EQ((pixel & 0xFF) * 0x010101u, pixel) << x << "," << y;
        }
    }
    EXPECT_GT(inked, 10u);
}

TEST_F(GdiGlyphRasteriserTest, DrawingFillsTheCellBlackFirst) {
    rasteriser.DrawCharacter(4, 4, 'W');
    // A space draws no ink, so an all-zero canvas afterwards shows the W's cell was cleared before
    // drawing.
    rasteriser.DrawCharacter(4, 4, ' ');
    for (uint32_t y = 0; y < kSide; ++y)
        for (uint32_t x = 0; x < kSide; ++x) ASSERT_EQ(0u, Pixel(x, y)) << x << "," << y;
}

TEST(GdiGlyphRasteriserOrderTest, CallsWithoutCanvasOrFontFailCleanly) {
    GdiGlyphRasteriser rasteriser;
    EXPECT_FALSE(rasteriser.CreateCanvas(0, 16));
    EXPECT_EQ(nullptr, rasteriser.CanvasPixels());
    EXPECT_EQ(0, rasteriser.PixelsPerInchY());
    EXPECT_FALSE(rasteriser.SelectFont(kCourierNew));
    ASSERT_TRUE(rasteriser.CreateCanvas(16, 16));
    EXPECT_EQ(0, rasteriser.MeasureCharacter('W').cx);
    rasteriser.DrawCharacter(0, 0, 'W');
    EXPECT_EQ(0u, rasteriser.CanvasPixels()[0]);
}

// The whole font as the console makes it: each glyph drawn alone shows where
// its rectangle lies in the texture.
TEST(GdiTextureFontTest, EveryGlyphHasACellWithCoverageInTheTexture) {
    RecordingDevice device;
    GdiGlyphRasteriser rasteriser;
    const std::unique_ptr<TextureFont> font(TextureFont::Create(device, rasteriser));
    ASSERT_EQ(0, font->RestoreFontObjects());
    // The font's glyph texture is expected to be the first texture the device made.
    const backends::MemoryTexture* texture = device.TextureBySerial(1);
    ASSERT_NE(nullptr, texture);
    constexpr float kSide = 256;
    for (char c = '!'; c <= '~'; ++c) {
        SCOPED_TRACE(c);
        // A space before the glyph: the space's cell is as wide as the others.
        const char text[] = {' ', c, '\0'};
        device.draws.clear();
        ASSERT_EQ(0, font->BeginText());
        ASSERT_EQ(0, font->DrawString(0, 0, 0xFFFFFFFF, text, ITextureFont::kNoLimit));
        font->EndText();
        // One draw of six vertices is one quad: the space moves the pen but adds no triangles.
        ASSERT_EQ(1u, device.draws.size());
        const std::vector<ScreenVertex>& quad = device.draws[0].vertices;
        ASSERT_EQ(6u, quad.size());
        // The quad starts after the space's 8 pixels, less half a pixel: 8 - 0.5 = 7.5.
        EXPECT_FLOAT_EQ(kCellWidth - 0.5f, quad[0].x);
        EXPECT_FLOAT_EQ(kCellWidth, quad[2].x - quad[0].x);
        EXPECT_FLOAT_EQ(kCellHeight, quad[0].y - quad[1].y);
        // Corners 2 (top left) and 3 (bottom right) in texels.
        const auto left = static_cast<uint32_t>(quad[1].u * kSide), top = static_cast<uint32_t>(quad[1].v * kSide);
        const auto right = static_cast<uint32_t>(quad[2].u * kSide), bottom = static_cast<uint32_t>(quad[2].v * kSide);
        ASSERT_TRUE(left < right && right <= kSide && top < bottom && bottom <= kSide);
        bool covered = false;
        for (uint32_t y = top; y < bottom && !covered; ++y) {
            for (uint32_t x = left; x < right && !covered; ++x) {
                uint16_t texel = 0;
                std::memcpy(&texel, texture->Texels() + y * texture->Pitch() + x * sizeof texel, sizeof texel);
                covered = texel != 0;
            }
        }
        EXPECT_TRUE(covered);
    }
}

}  // namespace
