// A synthetic glyph set for hosts without GDI: every character is a solid
// cell as high as the font's pixel height and three fifths as wide, its
// coverage (grey level) equal to its character code. Layout and texel
// conversion can then be checked from the texture alone.
#ifndef QUORVEL_FIXED_GLYPH_RASTERISER_H
#define QUORVEL_FIXED_GLYPH_RASTERISER_H

#include <cstdint>
#include <vector>

#include "kernel/console/glyph_rasteriser.h"

namespace backends {

class FixedGlyphRasteriser : public IGlyphRasteriser {
public:
    explicit FixedGlyphRasteriser(int32_t pixelsPerInch = 96) : pixelsPerInch(pixelsPerInch) {}

    bool CreateCanvas(uint32_t width, uint32_t height) override;
    int32_t PixelsPerInchY() override { return pixelsPerInch; }
    // Fails for a height of 0, which names no size.
    bool SelectFont(const GlyphFont& font) override;
    GlyphExtent MeasureCharacter(char) override { return cell; }
    void DrawCharacter(int32_t x, int32_t y, char character) override;
    const uint32_t* CanvasPixels() const override { return canvas.data(); }
    void DeleteCanvas() override;

private:
    int32_t pixelsPerInch;
    uint32_t canvasWidth = 0, canvasHeight = 0;
    std::vector<uint32_t> canvas;
    GlyphExtent cell{0, 0};
};

}  // namespace backends

#endif
