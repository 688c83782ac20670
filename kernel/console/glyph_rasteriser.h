// What the texture font needs of GDI to draw its glyphs once, at start-up:
// a canvas of 32-bit pixels, a font selected into it, the extent of a single
// character and text output. GDI on Windows; a fixed synthetic glyph set
// where there is no GDI.
//
// The calls come in one order: CreateCanvas, PixelsPerInchY, SelectFont,
// then any number of MeasureCharacter and DrawCharacter, CanvasPixels, and
// DeleteCanvas last, also after a failed SelectFont.
#ifndef QUORVEL_GLYPH_RASTERISER_H
#define QUORVEL_GLYPH_RASTERISER_H

#include <cstdint>

// CreateFontA's arguments that vary; the others are fixed by the adapter
// (default character set and precisions, antialiased, variable pitch).
struct GlyphFont {
    const char* faceName;
    int32_t height;  // negative: the character height in pixels
    int32_t weight;  // 400 normal, 700 bold
    bool italic;
};

// GetTextExtentPoint32A's SIZE.
struct GlyphExtent {
    int32_t cx, cy;
};

class IGlyphRasteriser {
public:
    // A top-down canvas of width × height pixels, all black. False when it
    // cannot be made.
    virtual bool CreateCanvas(uint32_t width, uint32_t height) = 0;
    // The canvas' vertical resolution, as GetDeviceCaps LOGPIXELSY.
    virtual int32_t PixelsPerInchY() = 0;
    // Makes the font and selects it: white text on black, aligned at the
    // top left. False when the font cannot be made.
    virtual bool SelectFont(const GlyphFont& font) = 0;
    virtual GlyphExtent MeasureCharacter(char character) = 0;
    // Draws one character with its cell's top-left corner at (x, y), the
    // cell first filled black. Nothing lands outside the canvas.
    virtual void DrawCharacter(int32_t x, int32_t y, char character) = 0;
    // The canvas, row after row of width pixels: 0x00RRGGBB, the glyph
    // coverage in every colour byte.
    virtual const uint32_t* CanvasPixels() const = 0;
    // Deletes the canvas and the font.
    virtual void DeleteCanvas() = 0;

protected:
    ~IGlyphRasteriser() = default;
};

#endif
