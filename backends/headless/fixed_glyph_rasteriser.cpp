/*
 * Keeps a 32-bit pixel canvas and a cell size taken from the font's height. Each drawn character
 * fills its cell, clipped to the canvas, with a grey whose three low bytes all equal its code.
 */
#include "backends/headless/fixed_glyph_rasteriser.h"

#include <algorithm>
#include <cstdlib>

namespace backends {

bool FixedGlyphRasteriser::CreateCanvas(uint32_t width, uint32_t height) {
    if (width == 0 || height == 0) return false;
    canvasWidth = width;
    canvasHeight = height;
    canvas.assign(static_cast<size_t>(width) * height, 0);
    return true;
}

bool FixedGlyphRasteriser::SelectFont(const GlyphFont& font) {
    const int32_t height = std::abs(font.height);
    if (height == 0) return false;
    // The width is three fifths of the height, rounded to nearest and at least 1: height 10 gives
    // (30 + 2) / 5 = 6.
    cell = {std::max(1, (height * 3 + 2) / 5), height};
    return true;
}

void FixedGlyphRasteriser::DrawCharacter(int32_t x, int32_t y, char character) {
    const uint32_t grey = static_cast<uint8_t>(character) * 0x010101u;
    // Done in 64 bits so that x plus the cell width cannot overflow before clipping.
    const int64_t right = std::min<int64_t>(int64_t{x} + cell.cx, canvasWidth);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + cell.cy, canvasHeight);
    for (int64_t row = std::max(y, 0); row < bottom; ++row)
        for (int64_t column = std::max(x, 0); column < right; ++column) canvas[row * canvasWidth + column] = grey;
}

void FixedGlyphRasteriser::DeleteCanvas() {
    canvas.clear();
    canvas.shrink_to_fit();
    canvasWidth = canvasHeight = 0;
}

}  // namespace backends
