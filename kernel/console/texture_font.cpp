/*
 * Rasterises the printable characters once into a glyph texture and draws text as four
 * screen-space vertices per character, written into a ring vertex buffer and drawn through a fixed
 * index buffer. Create runs InitFont, which sizes the texture, lays the glyphs out on the
 * rasteriser's canvas, precomputes each glyph's vertex pieces and copies the coverage into the
 * texture. RestoreFontObjects must run before any batch can open: it makes the buffers and the two
 * state blocks that OpenBatch captures and applies. Within a batch, writtenGlyphs, undrawnFrom,
 * keptGlyphs and keptToDraw say which ranges of the buffer DrawBatch still has to draw, and
 * NextBatch draws and discards a full buffer.
 */
#include "kernel/console/texture_font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "kernel/console/d3d8_values.h"
#include "kernel/console/screen_vertex.h"
#include "kernel/kernel_error.h"

namespace {

constexpr char kFirstGlyph = 32, kLastGlyph = 126;
constexpr int32_t kWeightNormal = 400, kWeightBold = 700;
constexpr uint32_t kVerticesPerGlyph = 4, kIndicesPerGlyph = 6;
constexpr uint32_t kGlyphBytes = kVerticesPerGlyph * kScreenVertexStride;
static_assert(kGlyphBytes == 7 * 16, "a glyph is seven 16-byte pieces");
// The vertex buffer is 16384 glyphs of 112 bytes, 1835008 bytes; the index buffer is 16384 x 6 x 2
// = 196608 bytes.
constexpr uint32_t kBatchBytes = TextureFont::kBatchGlyphs * kGlyphBytes;
constexpr uint32_t kIndexBytes = TextureFont::kBatchGlyphs * kIndicesPerGlyph * sizeof(uint16_t);

// The character height in pixels of a size in points, rounded to the
// nearest with halves away from zero, as GDI's MulDiv does.
int32_t PointsToPixels(uint32_t points, int32_t pixelsPerInch) {
    // Example: 10 points at 96 pixels per inch gives 960, then (960 + 36) / 72 = 13 pixels. The
    // clamp's lower bound of -INT32_MAX lets the caller negate the result without overflow.
    const int64_t product = int64_t{points} * pixelsPerInch;
    const int64_t pixels = (product >= 0 ? product + 36 : product - 36) / 72;
    return static_cast<int32_t>(std::clamp<int64_t>(pixels, -INT32_MAX, INT32_MAX));
}

// Bigger fonts get bigger textures, so every glyph still fits.
uint32_t TextureSideFor(uint32_t pointSize) {
    // 20 points or less gives 256, 21 to 40 give 512, and anything above 40 gives 1024.
    if (pointSize > 40) return 1024;
    if (pointSize > 20) return 512;
    return 256;
}

// Colour bits all set, the alpha the glyph's coverage: the high half of the
// canvas pixel's blue byte.
uint16_t GlyphTexel(uint32_t canvasPixel) {
    // Example: blue 0xFF gives alpha 0xF and texel 0xFFFF; blue 0x7F gives alpha 7 and texel
    // 0x7FFF; any blue below 0x10 gives 0x0000.
    const uint16_t alpha = (canvasPixel >> 4) & 0xF;
    return alpha == 0 ? 0x0000 : static_cast<uint16_t>(alpha * 0x1000 + 0x0FFF);
}

using Float4 = float __attribute__((vector_size(16)));
using Word4 = uint32_t __attribute__((vector_size(16)));

// Vectors pass by reference: an x86 build without SSE has no register
// convention for them.
template <typename Vector>
void Load(Vector& into, const void* from) {
    // memcpy needs no 16-byte alignment of either side, so glyph fields and the locked buffer can
    // be read and written at any address.
    std::memcpy(&into, from, sizeof into);
}

template <typename Vector>
void Store(uint8_t* to, const Vector& vector) {
    std::memcpy(to, &vector, sizeof vector);
}

// A float's bit pattern, so floats can sit in the uint32_t piece tables.
uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Every glyph vertex gets this z, and rhw 1.
constexpr float kDepth = 0.9f;

// A glyph's vertices: left-bottom, left-top, right-bottom, right-top. Its
// two triangles, as indices: 0 1 2 and 3 2 1.
constexpr uint16_t kGlyphIndices[kIndicesPerGlyph] = {0, 1, 2, 3, 2, 1};

// The parts of a glyph's vertices that do not depend on its cell: the
// corners' offsets from the cell's top left, two vertices to a vector, and
// the four vertices' 112 bytes as seven 16-byte pieces with every place
// and colour left 0.
template <typename Glyph>
void PrepareVertices(Glyph& glyph) {
    // Example: a glyph 8 wide and 14 high gets offsets {0,14,0,0}, giving left-bottom (x, y+14)
    // and left-top (x, y), and {8,14,8,0}, giving right-bottom (x+8, y+14) and right-top (x+8, y).
    const float w = glyph.width, h = glyph.height;
    const float offsets[2][4] = {{0.0f, h, 0.0f, 0.0f}, {w, h, w, 0.0f}};
    std::memcpy(glyph.offsets, offsets, sizeof offsets);
    const uint32_t u1 = Bits(glyph.u1), v1 = Bits(glyph.v1), u2 = Bits(glyph.u2), v2 = Bits(glyph.v2);
    const uint32_t z = Bits(kDepth), rhw = Bits(1.0f);
    // Row k holds dwords 4k to 4k+3 of the four 7-dword vertices. Row 1, for example, is vertex
    // 0's colour, u and v and then vertex 1's x; row 3 is vertex 1's u and v and then vertex 2's x
    // and y.
    const uint32_t pieces[7][4] = {
        {0, 0, z, rhw}, {0, u1, v2, 0}, {0, z, rhw, 0}, {u1, v1, 0, 0}, {z, rhw, 0, u2}, {v2, 0, 0, z}, {rhw, 0, u2, v1},
    };
    std::memcpy(glyph.pieces, pieces, sizeof pieces);
}

// One glyph's four vertices straight into the locked buffer, in seven
// 16-byte stores. A corner is (x + width) - 0.5, rounded twice as a
// field-by-field vertex would be.
template <typename Glyph>
[[gnu::always_inline]] inline uint8_t* WriteGlyph(uint8_t* out, float x, float y, const Glyph& glyph, uint32_t colour) {
    const Float4 place = {x, y, x, y}, half = {0.5f, 0.5f, 0.5f, 0.5f}, zero = {};
    Float4 offsets[2];
    Load(offsets[0], glyph.offsets[0]);
    Load(offsets[1], glyph.offsets[1]);
    // Left-bottom and left-top, then right-bottom and right-top.
    const Float4 left = (place + offsets[0]) - half, right = (place + offsets[1]) - half;
    // Shuffle index 4 picks a zero. Piece 1 puts left lane 2, vertex 1's x, in dword 7, and piece
    // 5 puts right lanes 2 and 3, the right-top corner, in dwords 21 and 22.
    const Word4 places[7] = {
        (Word4)__builtin_shufflevector(left, zero, 0, 1, 4, 4),  (Word4)__builtin_shufflevector(left, zero, 4, 4, 4, 2),
        (Word4)__builtin_shufflevector(left, zero, 3, 4, 4, 4),  (Word4)__builtin_shufflevector(right, zero, 4, 4, 0, 1),
        Word4{},                                                  (Word4)__builtin_shufflevector(right, zero, 4, 2, 3, 4),
        Word4{},
    };
    // The colour lands in dwords 4, 11, 18 and 25, one per vertex.
    const Word4 colours[7] = {{}, {colour, 0, 0, 0}, {0, 0, 0, colour}, {}, {0, 0, colour, 0}, {}, {0, colour, 0, 0}};
    // Every piece is read before the first store, which could alias the glyph.
    Word4 pieces[7];
    for (int piece = 0; piece < 7; ++piece) Load(pieces[piece], glyph.pieces[piece]);
    // OR combines the three because each leaves 0 wherever the others write.
    for (int piece = 0; piece < 7; ++piece) Store(out + 16 * piece, pieces[piece] | places[piece] | colours[piece]);
    return out + kGlyphBytes;
}

}  // namespace

// A font whose InitFont fails is deleted before the throw, so the caller gets either a font with
// its texture filled or an exception.
TextureFont* TextureFont::Create(IGraphicsDevice& device, IGlyphRasteriser& rasteriser, const FontStyle& style) {
    TextureFont* font = CreatedOrThrow(new (std::nothrow) TextureFont(device, style), "Unable to create font object!");
    if (font->InitFont(rasteriser) != 0) {
        delete font;
        throw KernelError{"Error during font initialization!"};
    }
    return font;
}

TextureFont::TextureFont(IGraphicsDevice& device, const FontStyle& style)
    : pointSize(style.pointSize), fontFlags(style.flags), device(device) {
    // snprintf cuts a longer face to 79 characters and always ends it with a null; a null face
    // becomes an empty name.
    std::snprintf(faceName, sizeof faceName, "%s", style.faceName != nullptr ? style.faceName : "");
}

TextureFont::~TextureFont() {
    if (glyphTexture != nullptr) glyphTexture->Release();
    ReleaseFontObjects();
}

int32_t TextureFont::InitFont(IGlyphRasteriser& rasteriser) {
    textScale = 1.0f;
    // Example: 30 points asks for 512; on a device whose MaxTextureWidth is 256 the texture
    // becomes 256 and textScale 0.5. If GetDeviceCaps fails, the full size is kept.
    texWidth = texHeight = TextureSideFor(pointSize);
    DeviceCaps caps{};
    if (device.GetDeviceCaps(&caps) >= 0 && caps.MaxTextureWidth < texWidth) {
        textScale = static_cast<float>(caps.MaxTextureWidth) / static_cast<float>(texWidth);
        texWidth = texHeight = caps.MaxTextureWidth;
    }
    int32_t result = device.CreateTexture(texWidth, texHeight, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &glyphTexture);
    if (result < 0) {
        // Reset so the destructor releases nothing.
        glyphTexture = nullptr;
        return result;
    }
    if (!rasteriser.CreateCanvas(texWidth, texHeight)) return E_FAIL;
    // A texture shrunk by the device gets glyphs rasterised as much smaller,
    // which DrawString scales back up.
    const auto pixelsPerInch = static_cast<int32_t>(static_cast<float>(rasteriser.PixelsPerInchY()) * textScale);
    const GlyphFont font{faceName, -PointsToPixels(pointSize, pixelsPerInch),
                         (fontFlags & kFlagBold) != 0 ? kWeightBold : kWeightNormal, (fontFlags & kFlagItalic) != 0};
    if (!rasteriser.SelectFont(font)) {
        rasteriser.DeleteCanvas();
        return E_FAIL;
    }
    LayOutGlyphs(rasteriser);
    for (Glyph& glyph : glyphs) {
        // PrepareVertices needs these first. Example: a glyph 6 texels wide in a 256 texture at
        // textScale 0.5 is 6 / 256 * 256 / 0.5 = 12 screen pixels.
        glyph.width = (glyph.u2 - glyph.u1) * static_cast<float>(texWidth) / textScale;
        glyph.height = (glyph.v2 - glyph.v1) * static_cast<float>(texHeight) / textScale;
        PrepareVertices(glyph);
    }
    result = FillGlyphTexture(rasteriser.CanvasPixels());
    // The canvas goes whether or not the texture fill worked.
    rasteriser.DeleteCanvas();
    return result;
}

void TextureFont::LayOutGlyphs(IGlyphRasteriser& rasteriser) {
    // One texel between glyphs and between rows keeps point sampling from
    // picking up a neighbour.
    int64_t x = 0, y = 0;
    const auto width = static_cast<float>(texWidth), height = static_cast<float>(texHeight);
    for (char c = kFirstGlyph; c <= kLastGlyph; ++c) {
        const GlyphExtent size = rasteriser.MeasureCharacter(c);
        // A glyph that would pass the right edge starts a new row, lowered by its own height plus
        // one. Example: in a 256 texture, a glyph 9 wide at x 250 needs 250 + 9 + 1 = 260, so it
        // moves to x 0.
        if (x + size.cx + 1 > texWidth) {
            x = 0;
            y += size.cy + 1;
        }
        rasteriser.DrawCharacter(static_cast<int32_t>(x), static_cast<int32_t>(y), c);
        Glyph& glyph = glyphs[c - kFirstGlyph];
        glyph.u1 = static_cast<float>(x) / width;
        glyph.v1 = static_cast<float>(y) / height;
        // The rectangle leaves out the gap texel, so u2 is the gap's left edge.
        glyph.u2 = static_cast<float>(x + size.cx) / width;
        glyph.v2 = static_cast<float>(y + size.cy) / height;
        x += size.cx + 1;
    }
}

int32_t TextureFont::FillGlyphTexture(const uint32_t* canvas) {
    LockedRect locked{};
    const int32_t result = glyphTexture->LockRect(0, &locked, 0);
    if (result < 0) return result;
    auto* row = static_cast<uint8_t*>(locked.pBits);
    // Rows of the texture step by the lock's Pitch, while the canvas is read as packed rows of
    // texWidth pixels.
    for (uint32_t r = 0; r < texHeight; ++r, row += locked.Pitch) {
        for (uint32_t k = 0; k < texWidth; ++k) {
            const uint16_t texel = GlyphTexel(canvas[static_cast<size_t>(r) * texWidth + k]);
            std::memcpy(row + k * sizeof texel, &texel, sizeof texel);
        }
    }
    glyphTexture->UnlockRect(0);
    return 0;
}

int32_t TextureFont::RestoreFontObjects() {
    ReleaseFontObjects();
    int32_t result = device.CreateVertexBuffer(kBatchBytes, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, 0,
                                               D3DPOOL_DEFAULT, &batchBuffer);
    if (result < 0) {
        batchBuffer = nullptr;
        return result;
    }
    // On failure the vertex buffer goes too, so batchBuffer stays null and BeginText keeps
    // failing.
    if ((result = MakeGlyphIndices()) < 0) {
        ReleaseFontObjects();
        return result;
    }
    // Identical blocks: one is applied as the font's states, the other
    // captures the caller's values of the same settings to put them back.
    savedStates = RecordTextStates();
    textStates = RecordTextStates();
    if (savedStates == 0 || textStates == 0) {
        // Without both blocks the caller's states could not be put back.
        ReleaseFontObjects();
        return E_FAIL;
    }
    return 0;
}

int32_t TextureFont::MakeGlyphIndices() {
    int32_t result =
        device.CreateIndexBuffer(kIndexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &glyphIndices);
    if (result < 0) {
        glyphIndices = nullptr;
        return result;
    }
    uint8_t* bytes = nullptr;
    if ((result = glyphIndices->Lock(0, 0, &bytes, 0)) < 0) return result;
    // Glyph g gets indices 4g + {0, 1, 2, 3, 2, 1}, so glyph 2 gets 8 9 10 11 10 9. The last
    // glyph's highest index is 16383 x 4 + 3 = 65535. A failed lock returns its failure, and
    // RestoreFontObjects then releases the buffer.
    for (uint32_t glyph = 0; glyph < kBatchGlyphs; ++glyph) {
        for (uint32_t i = 0; i < kIndicesPerGlyph; ++i) {
            const auto index = static_cast<uint16_t>(glyph * kVerticesPerGlyph + kGlyphIndices[i]);
            std::memcpy(bytes + (glyph * kIndicesPerGlyph + i) * sizeof index, &index, sizeof index);
        }
    }
    return glyphIndices->Unlock();
}

uint32_t TextureFont::RecordTextStates() {
    // Not recording, the settings would go straight to the game's device.
    if (device.BeginStateBlock() < 0) return 0;
    device.SetTexture(0, glyphTexture);
    // Only the depth test depends on the style; every other setting is fixed.
    device.SetRenderState(D3DRS_ZENABLE, (fontFlags & kFlagDepthTest) != 0 ? D3DZB_TRUE : D3DZB_FALSE);
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device.SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    device.SetRenderState(D3DRS_ALPHAREF, 8);
    device.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    device.SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    device.SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device.SetRenderState(D3DRS_STENCILENABLE, 0);
    device.SetRenderState(D3DRS_CLIPPING, 1);
    device.SetRenderState(D3DRS_EDGEANTIALIAS, 0);
    device.SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
    device.SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
    device.SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, 0);
    device.SetRenderState(D3DRS_FOGENABLE, 0);
    device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device.SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    device.SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    device.SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    device.SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    device.SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    // Stage 1 is off, so only stage 0's texture and diffuse colour reach the pixel.
    device.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device.SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    uint32_t token = 0;
    // Token 0 stands for no block, and RestoreFontObjects fails on it.
    if (device.EndStateBlock(&token) < 0) token = 0;
    return token;
}

// Also clears the batch state, so an open batch ends with nothing to draw: EndText then sees
// batchOpen false and returns. Calling it twice does nothing more.
int32_t TextureFont::ReleaseFontObjects() {
    if (batchBuffer != nullptr) batchBuffer->Release();
    if (glyphIndices != nullptr) glyphIndices->Release();
    batchBuffer = nullptr;
    glyphIndices = nullptr;
    batchCursor = nullptr;
    batchOpen = false;
    writtenGlyphs = undrawnFrom = keptGlyphs = keptToDraw = 0;
    if (savedStates != 0) device.DeleteStateBlock(savedStates);
    if (textStates != 0) device.DeleteStateBlock(textStates);
    savedStates = textStates = 0;
    return 0;
}

int32_t TextureFont::BeginText() {
    if (batchBuffer == nullptr || batchOpen) return E_FAIL;
    OpenBatch();
    writtenGlyphs = undrawnFrom = keptGlyphs = 0;
    batchWhole = true;
    // A failed lock still returns 0 with the batch open: DrawString then returns E_FAIL, and
    // EndText draws nothing and puts back the states.
    LockBatch(0, D3DLOCK_DISCARD);
    return 0;
}

int32_t TextureFont::BeginKeptText() {
    if (batchBuffer == nullptr || batchOpen || keptGlyphs == 0) return E_FAIL;
    OpenBatch();
    // Nothing is locked here; the first DrawString locks from writtenGlyphs with no-overwrite
    // through WritePosition. Example: with 300 kept and 500 written, DrawBatch draws 0 to 299 and
    // then 500 onward.
    keptToDraw = keptGlyphs;
    undrawnFrom = writtenGlyphs;
    appendPending = true;
    return 0;
}

void TextureFont::KeepText() {
    // OpenBatch clears batchWhole and only BeginText sets it, so a kept batch keeps nothing. After
    // NextBatch the buffer's start no longer holds the text that began the batch.
    if (batchOpen && batchWhole) keptGlyphs = writtenGlyphs;
}

void TextureFont::OpenBatch() {
    // Capture comes first: captured after the apply, savedStates would hold the font's own values,
    // and EndText would put nothing back.
    device.CaptureStateBlock(savedStates);
    device.ApplyStateBlock(textStates);
    device.SetVertexShader(kScreenVertexFormat);
    device.SetPixelShader(0);
    device.SetStreamSource(0, batchBuffer, kScreenVertexStride);
    device.SetIndices(glyphIndices, 0);
    batchOpen = true;
    batchWhole = appendPending = false;
    keptToDraw = 0;
}

void TextureFont::LockBatch(uint32_t firstGlyph, uint32_t flags) {
    // Size 0, from the start, is the whole buffer, as for every device.
    const uint32_t size = firstGlyph == 0 ? 0 : (kBatchGlyphs - firstGlyph) * kGlyphBytes;
    uint8_t* vertices = nullptr;
    batchCursor = batchBuffer->Lock(firstGlyph * kGlyphBytes, size, &vertices, flags) < 0 ? nullptr : vertices;
}

uint8_t* TextureFont::WritePosition() {
    // With no lock and no append pending, as after a failed lock, the result is null. A pending
    // append tries its lock only once, since appendPending is cleared first.
    if (batchCursor != nullptr || !appendPending) return batchCursor;
    appendPending = false;
    // A lock from glyph 16384 would have size 0, which LockBatch would pass on as the whole
    // buffer.
    if (writtenGlyphs == kBatchGlyphs) return NextBatch();
    LockBatch(writtenGlyphs, D3DLOCK_NOOVERWRITE);
    return batchCursor;
}

void TextureFont::DrawBatch() {
    if (batchCursor != nullptr) batchBuffer->Unlock();
    batchCursor = nullptr;
    // Example: glyphs 500 to 699 give minimum vertex 2000, 800 vertices, start index 3000 and 400
    // triangles.
    const auto draw = [this](uint32_t first, uint32_t count) {
        if (count > 0)
            device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, first * kVerticesPerGlyph, count * kVerticesPerGlyph,
                                        first * kIndicesPerGlyph, count * 2);
    };
    // Glyphs written right after the kept ones go in the same draw.
    if (undrawnFrom == keptToDraw) undrawnFrom = 0;
    else draw(0, keptToDraw);
    // undrawnFrom then moves to the end and keptToDraw to 0, so nothing is drawn twice in a batch.
    draw(undrawnFrom, writtenGlyphs - undrawnFrom);
    keptToDraw = 0;
    undrawnFrom = writtenGlyphs;
}

int32_t TextureFont::DrawString(float x, float y, uint32_t colour, const char* text, uint32_t limit) {
    if (!batchOpen || text == nullptr || limit == 0) return E_FAIL;
    uint8_t* out = WritePosition();
    if (out == nullptr) return E_FAIL;
    // Works on local copies of the cursor and the count, written back at the end.
    uint32_t written = writtenGlyphs;
    for (uint32_t taken = 0; taken < limit && text[taken] != '\0'; ++taken) {
        const auto c = static_cast<unsigned char>(text[taken]);
        // c is unsigned, so bytes 128 and up are skipped too.
        if (c < kFirstGlyph || c > kLastGlyph) continue;
        const Glyph& glyph = glyphs[c - kFirstGlyph];
        if (c != ' ') {
            out = WriteGlyph(out, x, y, glyph, colour);
            // Example: with 16383 written, the next glyph makes 16384. writtenGlyphs is stored,
            // NextBatch draws them all, and writing goes on from slot 0; it stops only if the new
            // lock fails, and what is left of the text is dropped.
            if (++written == kBatchGlyphs && (writtenGlyphs = written, out = NextBatch(), written = 0, out == nullptr))
                break;
        }
        // A space moves x by its glyph's measured width.
        x += glyph.width;
    }
    batchCursor = out;
    writtenGlyphs = written;
    return out == nullptr ? E_FAIL : 0;
}

int32_t TextureFont::DrawCellLine(uint32_t x, float y, uint32_t cellWidth, const uint16_t* cells, uint32_t count,
                                  const uint32_t* colours) {
    if (!batchOpen) return E_FAIL;
    // The cursor and the count stay in registers across the line; only a
    // full buffer leaves the loop.
    uint8_t* out = WritePosition();
    uint32_t written = writtenGlyphs;
    int32_t result = 0;
    for (uint32_t column = 0; column < count; ++column, x += cellWidth) {
        const uint16_t cell = cells[column];
        if (cell == 0 || cell == 0x000A) break;
        // A null cursor fails only on a cell that is looked at, so a line that starts with an
        // empty cell returns 0 even with nothing locked.
        if (out == nullptr) {
            result = E_FAIL;
            break;
        }
        const auto c = static_cast<unsigned char>(cell & 0xFF);
        // Spaces draw nothing, and a cell's place does not depend on the
        // glyphs before it.
        if (c <= ' ' || c > kLastGlyph) continue;
        out = WriteGlyph(out, static_cast<float>(static_cast<int32_t>(x)), y, glyphs[c - kFirstGlyph],
                         colours[cell >> 8]);
        if (++written == kBatchGlyphs && (writtenGlyphs = written, out = NextBatch(), written = 0, out == nullptr)) {
            result = E_FAIL;
            break;
        }
    }
    batchCursor = out;
    writtenGlyphs = written;
    return result;
}

uint8_t* TextureFont::NextBatch() {
    DrawBatch();
    // keptGlyphs 0: the discard loses the kept text. batchWhole false stops KeepText from keeping
    // part of a ring. DrawBatch has already drawn the kept glyphs.
    writtenGlyphs = undrawnFrom = keptGlyphs = 0;
    batchWhole = false;
    LockBatch(0, D3DLOCK_DISCARD);
    return batchCursor;
}

void TextureFont::EndText() {
    if (!batchOpen) return;
    // A kept batch with no new text still draws its kept glyphs: with 300 kept and 300 written,
    // DrawBatch draws 0 to 299 in one call.
    DrawBatch();
    device.ApplyStateBlock(savedStates);
    batchOpen = appendPending = false;
}
