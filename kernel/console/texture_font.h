// The console's one font: the printable ASCII characters rasterised once into
// a texture of glyph coverage, drawn as two textured triangles per character
// from a dynamic vertex buffer: four vertices a character, and a fixed index
// buffer that makes them two triangles.
//
// Text goes out in batches: BeginText switches to the font's render states
// with a precompiled state block (after capturing the caller's values of the
// same settings in another), DrawString appends vertices, EndText draws them
// and applies the captured block. The buffer holds a whole screen of
// characters, so a frame's text is one lock and one draw: each lock of a
// dynamic buffer can make the caller wait until the device has drawn the
// last batch (under Wine, a round trip to its command thread), and a frame
// of small batches spent most of its time waiting.
//
// The buffer is a ring: BeginText locks it with discard and writes from its
// start; the glyphs it keeps stay there, and a kept batch appends after
// everything written since with no-overwrite, so the device may still be
// drawing the kept glyphs while the new ones go in. Only a full ring is
// discarded, and the kept text with it.
//
// The glyph texture is managed and lives as long as the font; the vertex
// buffer and the state blocks are device objects, released before a device
// reset and restored after it. Drawing allocates nothing.
#ifndef QUORVEL_TEXTURE_FONT_H
#define QUORVEL_TEXTURE_FONT_H

#include <cstdint>

#include "kernel/console/glyph_rasteriser.h"
#include "kernel/console/graphics_device.h"
#include "kernel/console/itexture_font.h"

// Which font: GDI face, height in points, bit 0 bold, bit 1 italic, bit 2
// depth test on.
struct FontStyle {
    const char* faceName = "Courier New";
    uint32_t pointSize = 10;
    uint32_t flags = 0;
};

class TextureFont final : public ITextureFont {
public:
    static constexpr uint32_t kFaceNameSize = 80;
    // 16384 characters of 4 vertices, 1.75 MB: a full 1024 x 768 screen is
    // some 9000. Their 65536 vertices are what 16-bit indices reach, and one
    // draw of 32768 triangles stays within what every Direct3D 8 device
    // draws at once (65535).
    static constexpr uint32_t kBatchGlyphs = 16384;
    static constexpr uint32_t kBatchVertices = 4 * kBatchGlyphs;
    static constexpr uint32_t kFlagBold = 0x1, kFlagItalic = 0x2, kFlagDepthTest = 0x4;

    // CreateTextureFont: rasterises the font's glyphs into its texture; the
    // rasteriser is needed only during the call. Throws KernelError "Unable
    // to create font object!" when memory runs out and "Error during font
    // initialization!" when the texture or the font cannot be made. The
    // device must outlive the font.
    static TextureFont* Create(IGraphicsDevice& device, IGlyphRasteriser& rasteriser, const FontStyle& style = {});
    // DestroyTextureFont: releases the texture and the device objects.
    ~TextureFont();
    TextureFont(const TextureFont&) = delete;
    TextureFont& operator=(const TextureFont&) = delete;

    // Makes the batch buffer, its index buffer and the two state blocks: 0,
    // or the failure of a buffer's creation. Device objects made before are
    // released first.
    int32_t RestoreFontObjects();
    // Releases the buffers and deletes the state blocks. Always 0.
    int32_t ReleaseFontObjects();

    // Fails without a batch buffer (before RestoreFontObjects, or after a
    // failed one) and while a batch is open.
    int32_t BeginText() override;
    int32_t BeginKeptText() override;
    void KeepText() override;
    int32_t DrawString(float x, float y, uint32_t colour, const char* text, uint32_t limit) override;
    void EndText() override;
    int32_t DrawCellLine(uint32_t x, float y, uint32_t cellWidth, const uint16_t* cells, uint32_t count,
                         const uint32_t* colours) override;

private:
    TextureFont(IGraphicsDevice& device, const FontStyle& style);
    int32_t InitFont(IGlyphRasteriser& rasteriser);
    void LayOutGlyphs(IGlyphRasteriser& rasteriser);
    int32_t FillGlyphTexture(const uint32_t* canvas);
    int32_t MakeGlyphIndices();
    // Records the font's settings into a new state block; its token.
    uint32_t RecordTextStates();
    // Switches to the font's states and the buffer, and opens a batch.
    void OpenBatch();
    void LockBatch(uint32_t firstGlyph, uint32_t flags);
    // Where the next glyph goes: a kept batch locks the buffer for its first
    // one. Null when nothing can be written.
    uint8_t* WritePosition();
    // Unlocks the buffer and draws what is not drawn yet: the kept glyphs
    // and those written since the last draw.
    void DrawBatch();
    // Draws a full buffer and locks it anew, with discard: the new cursor,
    // null when it could not be locked. Kept out of the glyph loops.
    [[gnu::noinline]] uint8_t* NextBatch();

    char faceName[kFaceNameSize] = {};
    uint32_t pointSize;
    uint32_t fontFlags;
    IGraphicsDevice& device;
    IGraphicsTexture* glyphTexture = nullptr;
    IGraphicsVertexBuffer* batchBuffer = nullptr;
    IGraphicsIndexBuffer* glyphIndices = nullptr;
    uint32_t texWidth = 0, texHeight = 0;
    float textScale = 1.0f;
    // Characters 32 to 127 (127 stays unused): width and height in screen
    // pixels, and the rectangle in the texture, together for the glyph loops.
    struct Glyph {
        float width, height;
        float u1, v1, u2, v2;
        // The four vertices less the cell's place and colour: the corners'
        // offsets from the cell's top left, two to a vector, and the
        // vertices' bytes in 16-byte pieces with places and colours 0.
        float offsets[2][4];
        uint32_t pieces[7][4];
    };
    Glyph glyphs[96] = {};
    uint32_t savedStates = 0;
    uint32_t textStates = 0;
    uint32_t writtenGlyphs = 0;  // in the buffer since it was last discarded
    uint32_t undrawnFrom = 0;    // the first glyph this batch has yet to draw
    uint32_t keptGlyphs = 0;     // the buffer's first ones, kept for BeginKeptText
    uint32_t keptToDraw = 0;     // kept glyphs this batch draws again
    uint8_t* batchCursor = nullptr;  // null while the buffer is not locked
    bool batchOpen = false;
    bool appendPending = false;  // a kept batch that has not locked the buffer yet
    bool batchWhole = false;     // a BeginText batch that has not been drawn in parts
};

#endif
