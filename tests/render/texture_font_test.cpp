/*
 * Tests TextureFont against a recording device and a synthetic glyph rasteriser, comparing the
 * exact device calls, vertices and texels it produces. A font's life runs Create (texture and
 * glyphs), RestoreFontObjects (batch and index buffers, two state blocks), then batches of
 * BeginText or BeginKeptText, DrawString, DrawCellLine or KeepText, and EndText, with
 * ReleaseFontObjects undoing the restore. Device objects get serials in creation order, which the
 * fixture's constants name. Tests drain the recorded calls with device.Take before the step they
 * check, so the expectations hold only that step's calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/fixed_glyph_rasteriser.h"
#include "kernel/console/texture_font.h"
#include "kernel/kernel_error.h"
#include "tests/support/recording_device.h"

namespace {

// The synthetic glyph set, remembering the font it was asked for.
class RememberingRasteriser final : public backends::FixedGlyphRasteriser {
public:
    // The request is recorded before failFont is consulted, so a test can read the asked height,
    // weight and slant even when selection is made to fail.
    bool SelectFont(const GlyphFont& font) override {
        requested = font;
        face = font.faceName;
        return !failFont && backends::FixedGlyphRasteriser::SelectFont(font);
    }

    GlyphFont requested{};
    std::string face;
    // When set, SelectFont reports failure after recording the request, driving Create down its
    // font-failure path.
    bool failFont = false;
};

// These build expected DeviceCall values in the form the recording device stores: the call's name
// and its arguments in order.
DeviceCall RenderState(uint32_t state, uint32_t value) { return {"SetRenderState", {state, value}}; }
DeviceCall StageState(uint32_t stage, uint32_t type, uint32_t value) { return {"SetTextureStageState", {stage, type, value}}; }

// The font's settings, in the order both state blocks record them.
std::vector<DeviceCall> TextSettings(uint32_t glyphTexture, uint32_t zEnable) {
    // The comparisons are exact and ordered, so the font must set these states in this order. Only
    // the texture serial and the depth-test value vary between fonts.
    return {
        {"SetTexture", {0, glyphTexture}},
        RenderState(D3DRS_ZENABLE, zEnable),
        RenderState(D3DRS_ALPHABLENDENABLE, 1),
        RenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA),
        RenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
        RenderState(D3DRS_ALPHATESTENABLE, 1),
        RenderState(D3DRS_ALPHAREF, 8),
        RenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL),
        RenderState(D3DRS_FILLMODE, D3DFILL_SOLID),
        RenderState(D3DRS_CULLMODE, D3DCULL_CCW),
        RenderState(D3DRS_STENCILENABLE, 0),
        RenderState(D3DRS_CLIPPING, 1),
        RenderState(D3DRS_EDGEANTIALIAS, 0),
        RenderState(D3DRS_CLIPPLANEENABLE, 0),
        RenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE),
        RenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, 0),
        RenderState(D3DRS_FOGENABLE, 0),
        StageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE),
        StageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE),
        StageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE),
        StageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE),
        StageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE),
        StageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE),
        StageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT),
        StageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT),
        StageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE),
        StageState(0, D3DTSS_TEXCOORDINDEX, 0),
        StageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE),
        StageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE),
        StageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE),
    };
}

class TextureFontTest : public ::testing::Test {
protected:
    // The glyph texture is the first object the device makes.
    static constexpr uint32_t kGlyphTexture = 1, kBatchBuffer = 2, kGlyphIndices = 3;

    // The new font is created before reset destroys the old one. Loops therefore reset the font at
    // the end of each case, so that only one font holds device objects at a time.
    void MakeFont(const FontStyle& style = {}) { font.reset(TextureFont::Create(device, rasteriser, style)); }
    void MakeRestoredFont() {
        MakeFont();
        // An ASSERT inside a void helper returns only from the helper, not from the calling test.
        ASSERT_EQ(0, font->RestoreFontObjects());
        // This discards the creation and restore calls so a test sees only its own.
        device.Take();
    }

    // Draws text in a batch of its own; the vertices of every draw, in order.
    std::vector<ScreenVertex> DrawAlone(const char* text, uint32_t limit = ITextureFont::kNoLimit, int32_t* result = nullptr) {
        // Clearing the draws makes the result hold only this batch's draws. The text always starts
        // at (100, 50) in opaque white.
        device.draws.clear();
        font->BeginText();
        const int32_t drawn = font->DrawString(100, 50, 0xFFFFFFFF, text, limit);
        if (result != nullptr) *result = drawn;
        font->EndText();
        std::vector<ScreenVertex> vertices;
        // The draws are joined, so a string flushed in several draws still yields one list with
        // six vertices per glyph.
        for (const DeviceDraw& draw : device.draws) vertices.insert(vertices.end(), draw.vertices.begin(), draw.vertices.end());
        return vertices;
    }

    uint16_t GlyphTexel(uint32_t x, uint32_t y) const {
        const backends::MemoryTexture* texture = device.TextureBySerial(kGlyphTexture);
        uint16_t texel = 0;
        // The texels are 16-bit A4R4G4B4, so (x, y) lies at y * pitch + 2x bytes. For 'A' at (45,
        // 14) that is 14 * pitch + 90.
        std::memcpy(&texel, texture->Texels() + y * texture->Pitch() + x * 2, sizeof texel);
        return texel;
    }

    RecordingDevice device;
    RememberingRasteriser rasteriser;
    std::unique_ptr<TextureFont> font;
};

struct SizeCase {
    uint32_t pointSize;
    uint32_t maxTextureWidth;
    uint32_t textureSide;
    int32_t fontHeight;   // asked of the rasteriser
    float glyphWidth;     // of a drawn glyph, in pixels
    float glyphHeight;
};

// Worked case: 10 points at 96 pixels per inch is 13.3, asked as height -13. The glyph is then
// (3·13+2)/5 = 8 wide. At 41 points (54.7, so -55) the texture grows to 1024. With a 128 limit,
// the 256 texture halves and 48 per inch gives 6.7, so -7 is asked. That glyph is (3·7+2)/5 = 4
// wide and is drawn doubled as 8 × 14.
TEST_F(TextureFontTest, TextureSizeFollowsThePointSizeAndTheDeviceLimit) {
    // The synthetic glyphs are |height| high and (3 |height| + 2) / 5 wide.
    const SizeCase cases[] = {
        {10, 2048, 256, -13, 8, 13},
        {20, 2048, 256, -27, 16, 27},
        {21, 2048, 512, -28, 17, 28},
        {40, 2048, 512, -53, 32, 53},
        {41, 2048, 1024, -55, 33, 55},
        // A smaller limit halves the texture and the rasterised height
        // (48 pixels per inch), and glyphs are drawn at twice their size.
        {10, 128, 128, -7, 8, 14},
        {41, 512, 512, -27, 32, 54},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointSize << " points, limit " << c.maxTextureWidth);
        device.caps.MaxTextureWidth = c.maxTextureWidth;
        // Draining first leaves calls holding only what Create does. The texture creation is the
        // second of those calls.
        device.Take();
        FontStyle style;
        style.pointSize = c.pointSize;
        MakeFont(style);
        const std::vector<DeviceCall> calls = device.Take();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ((DeviceCall{"CreateTexture", {c.textureSide, c.textureSide, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED}}), calls[1]);
        EXPECT_EQ(c.fontHeight, rasteriser.requested.height);
        ASSERT_EQ(0, font->RestoreFontObjects());
        const std::vector<ScreenVertex> glyph = DrawAlone("W");
        ASSERT_EQ(6u, glyph.size());
        // Vertex 0 is bottom left, 1 is top left and 2 is bottom right, so these differences give
        // the drawn width and height.
        EXPECT_FLOAT_EQ(c.glyphWidth, glyph[2].x - glyph[0].x);
        EXPECT_FLOAT_EQ(c.glyphHeight, glyph[0].y - glyph[1].y);
        font.reset();
    }
}

// Flag bit 1 asks for weight 700, bit 2 for italic and bit 4 for depth testing, and 7 sets all
// three. The face is Courier New in every case.
TEST_F(TextureFontTest, StyleFlagsChooseWeightSlantAndDepthTest) {
    struct {
        uint32_t flags;
        int32_t weight;
        bool italic;
        uint32_t zEnable;
    } const cases[] = {{0, 400, false, D3DZB_FALSE}, {1, 700, false, D3DZB_FALSE}, {2, 400, true, D3DZB_FALSE},
                       {4, 400, false, D3DZB_TRUE}, {7, 700, true, D3DZB_TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        FontStyle style;
        style.flags = c.flags;
        MakeFont(style);
        EXPECT_EQ("Courier New", rasteriser.face);
        EXPECT_EQ(c.weight, rasteriser.requested.weight);
        EXPECT_EQ(c.italic, rasteriser.requested.italic);
        ASSERT_EQ(0, font->RestoreFontObjects());
        font->BeginText();
        // BeginText applies the font's state block, so the depth-test state read here is the one
        // the flags chose.
        EXPECT_EQ(c.zEnable, device.RenderState(D3DRS_ZENABLE));
        font->EndText();
        font.reset();
    }
}

// Glyphs step 9 texels across and 14 down. Space is glyph 0, so ';' (59) is glyph 27 at x = 243
// and '<' begins row 1. 'A' (65) is glyph 33, which is row 1, column 5: (45, 14). '~' (126) is
// glyph 94, which is row 3, column 10: (90, 42).
TEST_F(TextureFontTest, GlyphsAreLaidOutRowByRowWithOneTexelGaps) {
    // 8 × 13 glyphs with a texel between them: 28 to a row of 256.
    MakeRestoredFont();
    struct {
        char character;
        uint32_t x, y;
    } const cases[] = {{' ', 0, 0}, {'!', 9, 0}, {';', 243, 0}, {'<', 0, 14}, {'A', 45, 14}, {'[', 27, 28}, {'~', 90, 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        // A lone space draws nothing, so the tested glyph is always the second one, vertices 6 to
        // 11. Its texture coordinates are checked only when it is not a space.
        const char text[] = {'|', c.character, '\0'};  // '|' in front, so spaces show where they sit too
        const std::vector<ScreenVertex> drawn = DrawAlone(text);
        if (c.character != ' ') {
            ASSERT_EQ(12u, drawn.size());
            // Vertex 7 is the second glyph's top left and vertex 8 its bottom right.
            EXPECT_FLOAT_EQ(c.x / 256.0f, drawn[7].u);   // top left
            EXPECT_FLOAT_EQ(c.y / 256.0f, drawn[7].v);
            EXPECT_FLOAT_EQ((c.x + 8) / 256.0f, drawn[8].u);  // bottom right
            EXPECT_FLOAT_EQ((c.y + 13) / 256.0f, drawn[8].v);
        }
        // Each glyph's texels carry its coverage (here its character code)
        // as alpha, under all-ones colour bits; gaps stay clear.
        const uint16_t coverage = static_cast<uint16_t>((c.character >> 4) * 0x1000 + 0x0FFF);
        EXPECT_EQ(coverage, GlyphTexel(c.x, c.y));
        EXPECT_EQ(coverage, GlyphTexel(c.x + 7, c.y + 12));
        // These texels lie just right of and just below the glyph, inside the one-texel gaps.
        EXPECT_EQ(0x0000, GlyphTexel(c.x + 8, c.y));
        EXPECT_EQ(0x0000, GlyphTexel(c.x, c.y + 13));
    }
    // The last row ends at 42 + 13 = 55, so the texture's far corner was never written.
    EXPECT_EQ(0x0000, GlyphTexel(255, 255));
}

// The batch buffer holds 16384 glyphs of four 28-byte vertices. The index buffer is filled once
// through a single lock. The two blocks record the same settings: BeginText uses the first to
// capture the caller's values and the second to apply the font's.
TEST_F(TextureFontTest, RestoreMakesTheBatchBufferAndTwoIdenticalStateBlocks) {
    MakeFont();
    device.Take();
    ASSERT_EQ(0, font->RestoreFontObjects());
    std::vector<DeviceCall> expected = {
        {"CreateVertexBuffer", {16384 * 4 * 28, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT}},
        // Six indices a glyph, two triangles of its four vertices.
        {"CreateIndexBuffer", {16384 * 6 * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT}},
        {"Lock", {kGlyphIndices, 0, 0, 0}},
        {"Unlock", {kGlyphIndices}}};
    for (int block = 0; block < 2; ++block) {
        expected.push_back({"BeginStateBlock", {}});
        for (const DeviceCall& setting : TextSettings(kGlyphTexture, D3DZB_FALSE)) expected.push_back(setting);
        expected.push_back({"EndStateBlock", {}});
    }
    EXPECT_EQ(expected, device.Take());

    // The first block captures the caller's states, the second is applied.
    font->BeginText();
    // The buffer is locked with discard at the start of every fresh batch, so the glyphs are
    // written from offset 0.
    EXPECT_EQ((std::vector<DeviceCall>{{"CaptureStateBlock", {1}},
                                       {"ApplyStateBlock", {2}},
                                       {"SetVertexShader", {0x144}},
                                       {"SetPixelShader", {0}},
                                       {"SetStreamSource", {0, kBatchBuffer, 28}},
                                       {"SetIndices", {kGlyphIndices, 0}},
                                       {"Lock", {kBatchBuffer, 0, 0, D3DLOCK_DISCARD}}}),
              device.Take());
    font->EndText();
}

TEST_F(TextureFontTest, EndTextPutsTheCallersStatesBack) {
    // Each state set below differs from the font's setting, so both the switch in and the restore
    // out are visible.
    MakeRestoredFont();
    IGraphicsTexture* gameTexture = nullptr;
    ASSERT_EQ(0, device.CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &gameTexture));
    device.SetTexture(0, gameTexture);
    device.SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    device.SetRenderState(D3DRS_CULLMODE, 2);
    device.SetRenderState(D3DRS_FOGENABLE, 1);
    device.SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, 2);  // not one of the font's
    device.SetTextureStageState(0, D3DTSS_MINFILTER, 2);
    device.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);

    font->BeginText();
    EXPECT_EQ(kGlyphTexture, device.TextureSerial(0));
    EXPECT_EQ(0u, device.RenderState(D3DRS_ZENABLE));
    EXPECT_EQ(1u, device.RenderState(D3DRS_ALPHABLENDENABLE));
    // These values are the font's own settings from TextSettings, in their numeric form.
    EXPECT_EQ(3u, device.RenderState(D3DRS_CULLMODE));
    EXPECT_EQ(0u, device.RenderState(D3DRS_FOGENABLE));
    EXPECT_EQ(1u, device.TextureStageState(0, D3DTSS_MINFILTER));
    EXPECT_EQ(1u, device.TextureStageState(1, D3DTSS_COLOROP));
    // A draw before EndText makes it flush glyphs before putting the caller's states back.
    font->DrawString(0, 0, 0xFFFFFFFF, "text", ITextureFont::kNoLimit);
    font->EndText();

    EXPECT_EQ(device.SerialOf(gameTexture), device.TextureSerial(0));
    EXPECT_EQ(1u, device.RenderState(D3DRS_ZENABLE));
    EXPECT_EQ(0u, device.RenderState(D3DRS_ALPHABLENDENABLE));
    EXPECT_EQ(2u, device.RenderState(D3DRS_CULLMODE));
    EXPECT_EQ(1u, device.RenderState(D3DRS_FOGENABLE));
    EXPECT_EQ(2u, device.RenderState(D3DRS_DIFFUSEMATERIALSOURCE));
    EXPECT_EQ(2u, device.TextureStageState(0, D3DTSS_MINFILTER));
    // Stage 1 colour returns to the caller's value rather than staying disabled.
    EXPECT_EQ(D3DTOP_MODULATE, device.TextureStageState(1, D3DTSS_COLOROP));
    gameTexture->Release();
}

TEST_F(TextureFontTest, EachGlyphIsTwoTrianglesOfItsFourCornersInAFixedOrder) {
    MakeRestoredFont();
    font->BeginText();
    ASSERT_EQ(0, font->DrawString(100, 50, 0x80FF0000, "A", ITextureFont::kNoLimit));
    font->EndText();
    ASSERT_EQ(1u, device.draws.size());
    EXPECT_EQ(D3DPT_TRIANGLELIST, device.draws[0].primitiveType);
    // 'A' sits at (45, 14) to (53, 27) in the 256 texture.
    const float u1 = 45 / 256.0f, v1 = 14 / 256.0f, u2 = 53 / 256.0f, v2 = 27 / 256.0f;
    // Corners sit half a pixel up and left of the given position. The glyph spans 8 × 13 pixels,
    // so the right edge is 99.5 + 8 and the bottom is 49.5 + 13.
    const float left = 99.5f, top = 49.5f, right = 107.5f, bottom = 62.5f;
    // The recorded draw lists the vertex of every index in turn. The six entries are therefore
    // corners 0, 1, 2 and then 3, 2, 1 of a quad written as bottom left, top left, bottom right,
    // top right.
    const ScreenVertex expected[] = {
        {left, bottom, 0.9f, 1, 0x80FF0000, u1, v2},  {left, top, 0.9f, 1, 0x80FF0000, u1, v1},
        {right, bottom, 0.9f, 1, 0x80FF0000, u2, v2}, {right, top, 0.9f, 1, 0x80FF0000, u2, v1},
        {right, bottom, 0.9f, 1, 0x80FF0000, u2, v2}, {left, top, 0.9f, 1, 0x80FF0000, u1, v1},
    };
    ASSERT_EQ(6u, device.draws[0].vertices.size());
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const ScreenVertex& v = device.draws[0].vertices[i];
        EXPECT_FLOAT_EQ(expected[i].x, v.x);
        EXPECT_FLOAT_EQ(expected[i].y, v.y);
        EXPECT_FLOAT_EQ(0.9f, v.z);
        EXPECT_FLOAT_EQ(1.0f, v.rhw);
        EXPECT_EQ(0x80FF0000u, v.colour);
        EXPECT_FLOAT_EQ(expected[i].u, v.u);
        EXPECT_FLOAT_EQ(expected[i].v, v.v);
    }
}

struct StringCase {
    const char* text;
    uint32_t limit;
    int32_t result;
    std::vector<float> glyphLefts;  // of the drawn glyphs, from x = 100
};

// The limit counts bytes read, not glyphs drawn. A limit of 0 fails with E_FAIL, while an empty
// string succeeds. A space advances by the 8-pixel glyph width, so "  A" puts 'A' at 100 + 2·8 =
// 116.
TEST_F(TextureFontTest, DrawStringTakesSkipsAndAdvances) {
    const StringCase cases[] = {
        {"AB", ITextureFont::kNoLimit, 0, {100, 108}},
        {"AB", 1, 0, {100}},
        {"AB", 0, E_FAIL, {}},
        {"", ITextureFont::kNoLimit, 0, {}},
        // Spaces move on without drawing.
        {"   ", ITextureFont::kNoLimit, 0, {}},
        {"  A", ITextureFont::kNoLimit, 0, {116}},
        // Line feeds and codes 127 and above neither draw nor move on...
        {"\nA\x7F\x80\xFF" "B", ITextureFont::kNoLimit, 0, {100, 108}},
        // ...but count against the limit.
        {"\nAB", 2, 0, {100}},
    };
    MakeRestoredFont();
    for (const StringCase& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" limit " << c.limit);
        int32_t result = -1;
        const std::vector<ScreenVertex> drawn = DrawAlone(c.text, c.limit, &result);
        EXPECT_EQ(c.result, result);
        std::vector<float> lefts;
        // Each glyph's left edge is read from its top-left vertex, with the half-pixel offset
        // added back.
        for (size_t glyph = 0; glyph + 6 <= drawn.size(); glyph += 6) lefts.push_back(drawn[glyph + 1].x + 0.5f);
        EXPECT_EQ(c.glyphLefts, lefts);
    }
}

// What a line of cells sent to the device, whichever way it was drawn.
struct CellLineTrace {
    int32_t result;
    std::vector<DeviceCall> calls;
    // Raw bytes make the comparison exact bit for bit, including floats.
    std::vector<uint8_t> vertexBytes;
};

// DrawCellLine must send the device exactly what one DrawString per cell
// sends: the renderer's picture of the console depends on it.
TEST_F(TextureFontTest, ACellLineDrawsWhatOneDrawStringPerCellDraws) {
    uint32_t colours[256];
    // Each code gets a distinct colour. For example, code 2 gives 0xFF020406.
    for (uint32_t code = 0; code < 256; ++code) colours[code] = 0xFF000000u | code * 0x010203u;
    // Every character byte (a line end in colour is not the line's end), many
    // colour codes, and more glyphs than one batch holds.
    std::vector<uint16_t> everything;
    for (uint32_t i = 0; i < 400; ++i) {
        // Both 37 and 11 are coprime with 256, so the first 256 values of i cover every character
        // byte and every colour code.
        const uint32_t character = i * 37 % 256, colour = i * 11 % 256;
        // A cell holds its colour code in the high byte and its character in the low byte.
        const uint16_t cell = static_cast<uint16_t>(colour << 8 | character);
        // Cell 0x0000 and a plain line feed 0x000A end a line, so both are left out of the long
        // line.
        if (cell != 0 && cell != 0x000A) everything.push_back(cell);
    }
    // The zero in the fourth cell must stop both ways of drawing at the same point.
    std::vector<uint16_t> endsAtZero = {0x7241, 0x0020, 0x6742, 0x0000, 0x7243};
    // 0x720A is a line feed in colour 0x72 and does not end the line. The later 0x000A does, and a
    // count of 1 stops before either.
    std::vector<uint16_t> endsAtLineEnd = {0x7241, 0x720A, 0x6742, 0x000A, 0x7243};
    struct Case {
        const std::vector<uint16_t>* cells;
        uint32_t count, x;
    };
    const Case cases[] = {{&everything, static_cast<uint32_t>(everything.size()), 8},
                          {&everything, 77, 0xFFFFFF00u},  // left of the screen, as signed positions
                          {&endsAtZero, 5, 8},
                          {&endsAtLineEnd, 5, 8},
                          {&endsAtLineEnd, 1, 8}};
    MakeRestoredFont();
    auto draw = [&](const Case& c, bool perCell) {
        device.Take();
        device.draws.clear();
        font->BeginText();
        CellLineTrace trace;
        // The qualified call skips virtual dispatch and runs the base ITextureFont version, which
        // the expectation treats as one DrawString per cell.
        trace.result = perCell ? font->ITextureFont::DrawCellLine(c.x, 30.0f, 8, c.cells->data(), c.count, colours)
                               : font->DrawCellLine(c.x, 30.0f, 8, c.cells->data(), c.count, colours);
        font->EndText();
        trace.calls = device.Take();
        for (const DeviceDraw& drawn : device.draws) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(drawn.vertices.data());
            trace.vertexBytes.insert(trace.vertexBytes.end(), bytes, bytes + drawn.vertices.size() * sizeof(ScreenVertex));
        }
        return trace;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cells->size() << " cells, count " << c.count << " at " << c.x);
        // Each run starts from an empty call record and an empty draw list, so the two traces line
        // up.
        const CellLineTrace expected = draw(c, true), actual = draw(c, false);
        EXPECT_EQ(expected.result, actual.result);
        EXPECT_EQ(expected.calls, actual.calls);
        EXPECT_EQ(expected.vertexBytes, actual.vertexBytes);
        // This guards against both versions agreeing by drawing nothing.
        EXPECT_FALSE(actual.vertexBytes.empty());
    }
    // Outside a batch neither draws.
    device.draws.clear();
    // The batch was ended inside draw, so this call falls outside any batch.
    EXPECT_EQ(E_FAIL, font->DrawCellLine(8, 30.0f, 8, everything.data(), 10, colours));
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(TextureFontTest, AFullBufferIsDrawnAtOnceAndTheRestAtTheEnd) {
    const size_t full = TextureFont::kBatchGlyphs;
    ASSERT_EQ(16384u, full);
    struct {
        std::string text;
        std::vector<uint32_t> triangleCounts;  // of each draw
    } const cases[] = {
        {std::string(full - 1, 'A'), {2 * (full - 1)}},
        {std::string(full, 'A'), {2 * full}},
        {std::string(2 * full + 20, 'A'), {2 * full, 2 * full, 40}},
        // Spaces and skipped characters take no room.
        {[] {
             std::string text;
             for (size_t i = 0; i < full + 10; ++i) text += "A \n";
             return text;
         }(),
         {2 * full, 20}},
    };
    MakeRestoredFont();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        const std::vector<ScreenVertex> drawn = DrawAlone(c.text.c_str());
        std::vector<uint32_t> triangles;
        // The recorded vertices expand the indices, so three of them make a triangle.
        for (const DeviceDraw& draw : device.draws) triangles.push_back(static_cast<uint32_t>(draw.vertices.size() / 3));
        EXPECT_EQ(c.triangleCounts, triangles);
        // The same glyphs as one long batch would have drawn: each one cell on.
        const float step = drawn.size() > 6 ? drawn[7].x - drawn[1].x : 0;
        for (size_t glyph = 0; glyph * 6 < drawn.size(); ++glyph)
            ASSERT_FLOAT_EQ(99.5f + static_cast<float>(glyph) * step, drawn[glyph * 6 + 1].x) << glyph;
    }
    // Between draws the buffer is unlocked, drawn and locked again with discard.
    device.Take();
    font->BeginText();
    font->DrawString(0, 0, 0xFFFFFFFF, std::string(full, 'A').c_str(), ITextureFont::kNoLimit);
    const std::vector<DeviceCall> flush = device.Take();
    // A string that exactly fills the buffer ends with a flush and a fresh discard lock, not a
    // wait for the next glyph.
    EXPECT_EQ((std::vector<DeviceCall>{{"Unlock", {kBatchBuffer}},
                                       {"DrawIndexedPrimitive", {D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(4 * full), 0,
                                                                 static_cast<uint32_t>(2 * full)}},
                                       {"Lock", {kBatchBuffer, 0, 0, D3DLOCK_DISCARD}}}),
              std::vector<DeviceCall>(flush.end() - 3, flush.end()));
    font->EndText();
}

// Kept glyphs are drawn again from where they were written; new ones go
// after everything written since the last discard, locked without
// overwriting, so the device may still be drawing the kept ones.
TEST_F(TextureFontTest, KeptTextIsDrawnAgainWithoutBeingWritten) {
    // Each glyph takes four vertices at the 28-byte stride of SetStreamSource.
    constexpr uint32_t kGlyphBytes = 4 * 28;
    MakeRestoredFont();
    font->BeginText();
    font->DrawString(0, 0, 0xFFFFFFFF, "abc", ITextureFont::kNoLimit);
    font->KeepText();
    // Glyphs drawn after KeepText join the same draw but not the kept text, so kept holds the
    // first three glyphs, 18 vertices.
    font->DrawString(0, 10, 0xFFFFFFFF, "d", ITextureFont::kNoLimit);
    font->EndText();
    ASSERT_EQ(1u, device.draws.size());
    const std::vector<ScreenVertex> first = device.draws[0].vertices;
    const std::vector<ScreenVertex> kept(first.begin(), first.begin() + 18);

    device.draws.clear();
    device.Take();
    ASSERT_EQ(0, font->BeginKeptText());
    EXPECT_EQ(0, font->DrawString(0, 20, 0xFFFFFFFF, "e", ITextureFont::kNoLimit));
    font->EndText();
    std::vector<DeviceCall> calls = device.Take();
    // The lock starts after the four glyphs written since the discard (abc and d) and covers the
    // 16380 glyph slots left. The kept glyphs are drawn from index 0. 'e' then takes slot 4:
    // vertices 16 to 19 and indices 24 to 29. The first six calls are BeginText's setup without
    // its lock.
    EXPECT_EQ((std::vector<DeviceCall>{{"Lock", {kBatchBuffer, 4 * kGlyphBytes, (16384 - 4) * kGlyphBytes, D3DLOCK_NOOVERWRITE}},
                                       {"Unlock", {kBatchBuffer}},
                                       {"DrawIndexedPrimitive", {D3DPT_TRIANGLELIST, 0, 12, 0, 6}},
                                       {"DrawIndexedPrimitive", {D3DPT_TRIANGLELIST, 16, 4, 24, 2}},
                                       {"ApplyStateBlock", {1}}}),
              std::vector<DeviceCall>(calls.begin() + 6, calls.end()));
    ASSERT_EQ(2u, device.draws.size());
    EXPECT_EQ(kept, device.draws[0].vertices);
    // 'e' was drawn at y = 20, less the half-pixel offset.
    EXPECT_FLOAT_EQ(19.5f, device.draws[1].vertices[1].y);

    // Nothing appended: no lock, the kept glyphs alone.
    device.draws.clear();
    device.Take();
    ASSERT_EQ(0, font->BeginKeptText());
    font->EndText();
    calls = device.Take();
    EXPECT_EQ(0, std::count_if(calls.begin(), calls.end(), [](const DeviceCall& call) { return call.name == "Lock"; }));
    ASSERT_EQ(1u, device.draws.size());
    EXPECT_EQ(kept, device.draws[0].vertices);
}

TEST_F(TextureFontTest, TheKeptTextGoesWithAnyNewTextAResetOrAFullRing) {
    MakeRestoredFont();
    const auto keepText = [this](const std::string& text) {
        font->BeginText();
        font->DrawString(0, 0, 0xFFFFFFFF, text.c_str(), ITextureFont::kNoLimit);
        font->KeepText();
        font->EndText();
    };
    const auto keptAgain = [this] {
        const bool opened = font->BeginKeptText() == 0;
        font->EndText();
        return opened;
    };
    // BeginKeptText's result says whether kept text exists. EndText is called either way to close
    // the batch.
    EXPECT_FALSE(keptAgain()) << "nothing kept yet";
    keepText("abc");
    EXPECT_TRUE(keptAgain());
    EXPECT_TRUE(keptAgain()) << "kept for as many frames as it is wanted";

    font->BeginText();
    font->EndText();
    EXPECT_FALSE(keptAgain()) << "after another BeginText";

    keepText("abc");
    font->ReleaseFontObjects();
    ASSERT_EQ(0, font->RestoreFontObjects());
    EXPECT_FALSE(keptAgain()) << "after a reset";

    keepText(std::string(TextureFont::kBatchGlyphs + 1, 'A'));
    // KeepText after a flush keeps nothing, since the earlier part is no longer in the buffer.
    EXPECT_FALSE(keptAgain()) << "a text drawn in parts is not kept";

    // Appending a glyph a frame fills the ring: the frame that fills it
    // still draws the kept glyphs and its own, then the kept text is gone.
    const uint32_t keptGlyphs = TextureFont::kBatchGlyphs - 3;
    keepText(std::string(keptGlyphs, 'A'));
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_EQ(0, font->BeginKeptText());
        font->DrawString(0, 0, 0xFFFFFFFF, "B", ITextureFont::kNoLimit);
        font->EndText();
    }
    device.draws.clear();
    ASSERT_EQ(0, font->BeginKeptText());
    font->DrawString(0, 0, 0xFFFFFFFF, "C", ITextureFont::kNoLimit);
    font->EndText();
    ASSERT_EQ(2u, device.draws.size());
    EXPECT_EQ(keptGlyphs * 6, device.draws[0].vertices.size());
    EXPECT_EQ(6u, device.draws[1].vertices.size());
    EXPECT_FALSE(keptAgain()) << "after the ring was discarded";
}

TEST_F(TextureFontTest, NothingIsDrawnOutsideABatch) {
    MakeFont();
    // Not restored: there is no buffer to draw from.
    EXPECT_NE(0, font->BeginText());
    EXPECT_EQ(E_FAIL, font->DrawString(0, 0, 0xFFFFFFFF, "A", ITextureFont::kNoLimit));
    device.Take();
    font->EndText();
    EXPECT_TRUE(device.Take().empty());

    ASSERT_EQ(0, font->RestoreFontObjects());
    // After the restore, drawing still fails both before any BeginText and after EndText has
    // closed the batch.
    EXPECT_EQ(E_FAIL, font->DrawString(0, 0, 0xFFFFFFFF, "A", ITextureFont::kNoLimit));
    font->BeginText();
    font->EndText();
    EXPECT_EQ(E_FAIL, font->DrawString(0, 0, 0xFFFFFFFF, "A", ITextureFont::kNoLimit));
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(TextureFontTest, ReleaseAndRestoreAroundADeviceReset) {
    MakeRestoredFont();
    EXPECT_EQ(0, font->ReleaseFontObjects());
    // Release frees only the default-pool buffers and the two state blocks. A second release finds
    // nothing left and makes no calls.
    EXPECT_EQ((std::vector<DeviceCall>{{"Release", {kBatchBuffer}},
                                       {"Release", {kGlyphIndices}},
                                       {"DeleteStateBlock", {1}},
                                       {"DeleteStateBlock", {2}}}),
              device.Take());
    EXPECT_EQ(0, font->ReleaseFontObjects());
    EXPECT_TRUE(device.Take().empty());
    EXPECT_EQ(1u, device.LiveObjects());  // the managed glyph texture stays

    device.failing = {"CreateVertexBuffer"};
    // When the vertex buffer fails, restore stops at that first call.
    EXPECT_EQ(D3DERR_INVALIDCALL, font->RestoreFontObjects());
    EXPECT_EQ((std::vector<std::string>{"CreateVertexBuffer"}), device.Names());
    // Without its indices the batch buffer goes too.
    for (const char* failing : {"CreateIndexBuffer", "Lock"}) {
        device.failing = {failing};
        EXPECT_EQ(D3DERR_INVALIDCALL, font->RestoreFontObjects()) << failing;
        // A failure at the index buffer or its lock also releases the vertex buffer, leaving only
        // the texture alive.
        EXPECT_EQ(1u, device.LiveObjects()) << failing;
    }
    device.failing.clear();
    ASSERT_EQ(0, font->RestoreFontObjects());
    // "Ab  " draws two glyphs of six vertices each, and the trailing spaces draw nothing.
    EXPECT_EQ(12u, DrawAlone("Ab  ").size());

    font.reset();
    // Destroying the font releases the managed texture as well.
    EXPECT_EQ(0u, device.LiveObjects());
}

TEST_F(TextureFontTest, CreationFailuresEndInAnExceptionAndLeaveNothingBehind) {
    struct {
        const char* failingCall;
        bool failFont;
    } const cases[] = {{"CreateTexture", false}, {"LockRect", false}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failingCall);
        device.failing = {c.failingCall};
        rasteriser.failFont = c.failFont;
        try {
            MakeFont();
            ADD_FAILURE() << "no exception";
        } catch (const KernelError& error) {
            // Each failure surfaces as a KernelError carrying this message, and no device object
            // is left behind.
            EXPECT_STREQ("Error during font initialization!", error.message);
        }
        EXPECT_EQ(0u, device.LiveObjects());
    }
}

}  // namespace
