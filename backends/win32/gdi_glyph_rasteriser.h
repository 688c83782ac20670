// The texture font's glyphs drawn by GDI: a top-down 32-bit DIB section in a
// memory device context, the font selected into it, white on black.
//
// windows.h stays out of this header: its E_FAIL would collide with the
// portable code's stand-in for d3d8.h.
#ifndef QUORVEL_PLATFORM_GDI_GLYPH_RASTERISER_H
#define QUORVEL_PLATFORM_GDI_GLYPH_RASTERISER_H

#include "kernel/console/glyph_rasteriser.h"

namespace backends {

class GdiGlyphRasteriser final : public IGlyphRasteriser {
public:
    GdiGlyphRasteriser() = default;
    ~GdiGlyphRasteriser() { DeleteCanvas(); }
    GdiGlyphRasteriser(const GdiGlyphRasteriser&) = delete;
    GdiGlyphRasteriser& operator=(const GdiGlyphRasteriser&) = delete;

    // A canvas made before is deleted first.
    bool CreateCanvas(uint32_t width, uint32_t height) override;
    // 0 without a canvas.
    int32_t PixelsPerInchY() override;
    // Antialiased, default character set, variable pitch; replaces a font
    // selected before. False without a canvas.
    bool SelectFont(const GlyphFont& font) override;
    // {0, 0} without a font.
    GlyphExtent MeasureCharacter(char character) override;
    void DrawCharacter(int32_t x, int32_t y, char character) override;
    // Null without a canvas.
    const uint32_t* CanvasPixels() const override;
    void DeleteCanvas() override;

private:
    struct Canvas;

    Canvas* canvas = nullptr;
};

}  // namespace backends

#endif
