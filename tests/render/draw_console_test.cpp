#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/fixed_glyph_rasteriser.h"
#include "backends/headless/null_graphics_device.h"
#include "kernel/console/texture_font.h"
#include "tests/support/allocation_counter.h"
#include "tests/render/renderer_fixture.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;
const TextCall kBegin = Batch("BeginText"), kEnd = Batch("EndText");

class DrawConsole : public RendererTest {
protected:
    // Laid out on the 1024 × 768 display: 1024 × 708, 128 cells, 68 lines.
    DrawConsole() { renderer.LayoutConsole(); }

    std::vector<TextCall> Draw() {
        font.calls.clear();
        renderer.DrawConsole();
        return font.calls;
    }
    // The DrawString calls of a frame at height y.
    std::vector<TextCall> DrawnAt(float y) {
        std::vector<TextCall> row;
        for (const TextCall& call : Draw())
            if (call.name == "DrawString" && call.y == y) row.push_back(call);
        return row;
    }
};

TEST_F(DrawConsole, DrawsTheBackgroundBeforeTheText) {
    device.Take();
    const std::vector<TextCall> text = Draw();
    EXPECT_EQ((std::vector<DeviceCall>{
                  {"SetVertexShader", {0x144}},
                  {"SetPixelShader", {0}},
                  {"SetStreamSource", {0, device.SerialOf(renderer.Layout().backgroundQuad), 28}},
                  {"SetRenderState", {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1}},
                  {"SetRenderState", {D3DRS_ALPHABLENDENABLE, 1}},
                  {"SetRenderState", {D3DRS_ALPHAREF, 8}},
                  {"SetTexture", {0, device.SerialOf(renderer.Layout().backgroundTexture)}},
                  {"DrawPrimitive", {D3DPT_TRIANGLEFAN, 0, 2}},
              }),
              device.Take());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(kBegin, text.front());
    EXPECT_EQ(kEnd, text.back());
}

TEST_F(DrawConsole, WithoutBackgroundOnlyTheTextIsDrawn) {
    for (const char* missing : {"texture", "quad"}) {
        SCOPED_TRACE(missing);
        const auto images = decoder.images;
        renderer.ReleaseBackground();
        if (std::string(missing) == "texture") decoder.images.clear();
        else device.failing = {"CreateVertexBuffer"};
        renderer.LayoutConsole();
        EXPECT_EQ(std::string(missing) == "texture", renderer.Layout().backgroundTexture == nullptr);
        EXPECT_EQ(std::string(missing) == "quad", renderer.Layout().backgroundQuad == nullptr);
        device.Take();
        const std::vector<TextCall> text = Draw();
        EXPECT_TRUE(device.Take().empty());
        EXPECT_EQ(Text(920, 692, kWhite, "Quorvel v1.0", ITextureFont::kNoLimit), text.at(1));
        decoder.images = images;
        device.failing.clear();
    }
}

TEST_F(DrawConsole, OutputLinesAreDrawnCellByCellNewestAtTheBottom) {
    console->Print("~rred ~ggreen\n");  // a coloured line, then an empty one
    console->Print("ab");
    EXPECT_EQ((std::vector<TextCall>{
                  kBegin,
                  Text(920, 692, kWhite, "Quorvel v1.0", ITextureFont::kNoLimit),
                  Text(0, 672, kWhite, "a", 1),
                  Text(8, 672, kWhite, "b", 1),
                  // the empty line takes its 10 pixels
                  Text(0, 652, kRed, "r", 1),
                  Text(8, 652, kRed, "e", 1),
                  Text(16, 652, kRed, "d", 1),
                  Text(24, 652, kRed, " ", 1),
                  Text(32, 652, kGreen, "g", 1),
                  Text(40, 652, kGreen, "r", 1),
                  Text(48, 652, kGreen, "e", 1),
                  Text(56, 652, kGreen, "e", 1),
                  Text(64, 652, kGreen, "n", 1),
                  // nothing above: those lines were never written
                  Text(0, 682, kWhite, "]", 1),
                  Text(8, 682, kWhite, "", 127),
                  kEnd,
              }),
              Draw());
}

TEST_F(DrawConsole, AFullRingFillsTheVisibleLinesAndRunsAboveTheWindow) {
    width = CvarFromInt(1024);
    height = CvarFromInt(700);
    renderer.LayoutConsole();
    ASSERT_EQ(68u, renderer.Layout().visibleLines);
    for (int i = 0; i < 100; ++i) console->Print("line %d", i);
    std::vector<float> rows;
    for (const TextCall& call : Draw())
        if (call.name == "DrawString" && call.x == 0 && call.y <= 664 && (rows.empty() || rows.back() != call.y))
            rows.push_back(call.y);
    ASSERT_EQ(68u, rows.size());
    EXPECT_EQ(664, rows.front());
    EXPECT_EQ(-6, rows.back());  // 6 pixels above the window's top edge
    EXPECT_EQ("l", DrawnAt(-6).at(0).text);
    EXPECT_EQ("3", DrawnAt(-6).at(5).text);  // "line 32", the 68th newest
    EXPECT_EQ("2", DrawnAt(-6).at(6).text);

    console->ring.ScrollView(-1);
    EXPECT_EQ("8", DrawnAt(664).at(6).text);  // "line 98" at the bottom
}

TEST_F(DrawConsole, TheCursorBlinksEvery300Milliseconds) {
    struct {
        uint32_t now;
        bool shown;
    } const frames[] = {{0, false}, {300, false}, {301, true}, {601, true}, {602, false}, {1000, true}};
    console->SetInputLine("abc");
    console->SetCursorPos(2);
    for (const auto& frame : frames) {
        clock.now = frame.now;
        const std::vector<TextCall> row = DrawnAt(682);
        // The cursor comes after the text, so the text can be kept while it blinks.
        const bool cursor = row.size() == 3 && row[2] == Text(24, 682, kWhite, "_", 1);
        EXPECT_EQ(frame.shown, cursor) << "at " << frame.now;
    }
    // Ticks are compared by their difference, across the counter's wrap.
    console->lastBlinkTick = 0xFFFFFF00;
    clock.now = 0x50;
    Draw();
    EXPECT_EQ(0x50u, console->lastBlinkTick);
}

TEST_F(DrawConsole, TheInputLineShowsFromItsScrollPosition) {
    std::string line;
    while (line.size() < 200) line += "0123456789";
    console->SetInputLine(line.c_str());
    console->SetCursorPos(200);  // past the window's 126 columns: scrolled by 74
    clock.now = 1000;            // cursor shown
    EXPECT_EQ((std::vector<TextCall>{Text(0, 682, kWhite, "^", 1), Text(8, 682, kWhite, line.substr(74), 127),
                                     Text(1016, 682, kWhite, "_", 1)}),
              DrawnAt(682));

    // A shorter text set while scrolled (the cursor stays where it was)
    // does not bring back what the longer one left behind in the slot.
    console->SetInputLine("short");
    EXPECT_EQ(Text(8, 682, kWhite, "", 127), DrawnAt(682).at(1));
}

// The whole frame of a full 1024 × 708 console through the real font.
class FullConsole : public RendererTest {
protected:
    // 100 lines of 126 cells, every fourth a space, in changing colours.
    FullConsole() {
        renderer.LayoutConsole();
        for (int line = 0; line < 100; ++line) {
            std::string text;
            for (int column = 0; column < 126; ++column) {
                if (column % 32 == 0) text += std::string("~") + "rgby"[(line + column / 32) % 4];
                text += column % 4 == 3 ? ' ' : 'x';
            }
            console->Print("%s", text.c_str());
        }
        clock.now = 1000;  // cursor shown
    }
};

// The text vertices of the frames a renderer draws from now on, in order.
std::vector<ScreenVertex> TextVertices(const RecordingDevice& device, size_t firstDraw) {
    std::vector<ScreenVertex> vertices;
    for (size_t draw = firstDraw; draw < device.draws.size(); ++draw)
        if (device.draws[draw].primitiveType == D3DPT_TRIANGLELIST)
            vertices.insert(vertices.end(), device.draws[draw].vertices.begin(), device.draws[draw].vertices.end());
    return vertices;
}

size_t CountOf(const std::vector<DeviceCall>& calls, const char* name) {
    return static_cast<size_t>(
        std::count_if(calls.begin(), calls.end(), [name](const DeviceCall& call) { return call.name == name; }));
}

// Each lock of a dynamic buffer may wait for the device to finish the last
// draw: a full screen is one lock and one draw of text after the background,
// and a frame that shows the same text writes no more than the cursor.
TEST_F(FullConsole, CostsOneDrawStringPerCellAndOneLockAndDrawForAllTheText) {
    renderer.DrawConsole();
    // 68 lines of 126 cells, the title, the prompt, the cursor and the input text.
    EXPECT_EQ(68u * 126 + 4, font.calls.size() - 2);

    backends::FixedGlyphRasteriser rasteriser;
    std::unique_ptr<TextureFont> textureFont(TextureFont::Create(device, rasteriser));
    ASSERT_EQ(0, textureFont->RestoreFontObjects());
    ConsoleRenderer drawing(*console, device, *textureFont, cvars, clock, images);
    drawing.LayoutConsole();
    // 95 glyphs a line, 11 in the title, the prompt and the cursor.
    const size_t glyphs = 68 * 95 + 11 + 2;
    struct {
        uint32_t now;
        size_t locks;
        std::vector<size_t> textGlyphs;  // of each draw after the background
    } const frames[] = {
        {1000, 1, {glyphs}},         // written whole
        {1000, 1, {glyphs - 1, 1}},  // kept, and the cursor appended
        {1400, 0, {glyphs - 1}},     // kept, the cursor hidden: nothing written
        {1800, 1, {glyphs - 1, 1}},
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(&frame - frames);
        clock.now = frame.now;
        device.draws.clear();
        device.Take();
        drawing.DrawConsole();
        const std::vector<DeviceCall> calls = device.Take();
        ASSERT_EQ(frame.textGlyphs.size() + 1, device.draws.size());
        EXPECT_EQ(D3DPT_TRIANGLEFAN, device.draws[0].primitiveType);
        for (size_t draw = 0; draw < frame.textGlyphs.size(); ++draw)
            EXPECT_EQ(frame.textGlyphs[draw] * 6, device.draws[draw + 1].vertices.size());
        EXPECT_EQ(frame.locks, CountOf(calls, "Lock"));
    }
    drawing.ReleaseBackground();
}

// Whatever changed since the last frame, the next one shows what a renderer
// that keeps nothing would draw. The changes add up, one after the other.
TEST_F(FullConsole, AFrameAfterAnyChangeShowsWhatAFreshDrawingShows) {
    backends::FixedGlyphRasteriser rasteriser;
    std::unique_ptr<TextureFont> keeping(TextureFont::Create(device, rasteriser));
    std::unique_ptr<TextureFont> fresh(TextureFont::Create(device, rasteriser));
    ASSERT_EQ(0, keeping->RestoreFontObjects());
    ASSERT_EQ(0, fresh->RestoreFontObjects());
    ConsoleRenderer drawing(*console, device, *keeping, cvars, clock, images);
    drawing.LayoutConsole();
    const std::string longInput(200, 'i');
    struct {
        const char* change;
        std::function<void()> make;
    } const changes[] = {
        {"none", [] {}},
        {"a line printed", [&] { console->Print("~ga new line"); }},
        {"scrolled up", [&] { console->ring.ScrollView(-1); }},
        {"scrolled down", [&] { console->ring.ScrollView(1); }},
        {"text typed", [&] { console->SetInputLine("typed"); }},
        {"the cursor moved", [&] { console->SetCursorPos(2); }},
        {"the input line scrolled", [&] { console->SetInputLine(longInput.c_str()); }},
        {"the cursor blinked", [&] { clock.now += 301; }},
        {"none again", [] {}},
        {"the font drew other text", [&] {
             keeping->BeginText();
             keeping->DrawString(0, 0, kWhite, "other", ITextureFont::kNoLimit);
             keeping->EndText();
         }},
        {"cleared", [&] { console->ring.ClearBuffer(); }},
        {"laid out smaller", [&] {
             width = CvarFromInt(640);
             height = CvarFromInt(480);
             drawing.LayoutConsole();
         }},
        {"the device reset", [&] {
             keeping->ReleaseFontObjects();
             ASSERT_EQ(0, keeping->RestoreFontObjects());
         }},
        {"a line printed after all that", [&] { console->Print("the last line"); }},
    };
    drawing.DrawConsole();
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        change.make();
        device.draws.clear();
        drawing.DrawConsole();
        const std::vector<ScreenVertex> kept = TextVertices(device, 0);
        device.draws.clear();
        ConsoleRenderer freshDrawing(*console, device, *fresh, cvars, clock, images);
        freshDrawing.LayoutConsole();
        freshDrawing.DrawConsole();
        freshDrawing.ReleaseBackground();
        EXPECT_EQ(TextVertices(device, 0), kept);
    }
    drawing.ReleaseBackground();
}

TEST(DrawConsoleMemory, DrawingAllocatesNothing) {
    std::unique_ptr<CConsole> console(CConsole::Create());
    CvarValue zero = CvarFromInt(0), alpha = CvarFromInt(128), texture = CvarFromString("");
    const BuiltinCvarPointers cvars{&zero, &zero, &zero, &zero, &zero, &alpha, &texture};
    backends::NullGraphicsDevice device(1024, 768);
    backends::FixedGlyphRasteriser rasteriser;
    std::unique_ptr<TextureFont> font(TextureFont::Create(device, rasteriser));
    ASSERT_EQ(0, font->RestoreFontObjects());
    backends::SettableTickCount clock;
    FakeImageDecoder decoder;
    decoder.Add("image", 1, 1, 0xFF000000);
    const uint8_t image[] = {'i', 'm', 'a', 'g', 'e'};
    BackgroundImageLoader images(device, decoder, {image, sizeof image});
    ConsoleRenderer renderer(*console, device, *font, cvars, clock, images);
    renderer.LayoutConsole();
    ASSERT_NE(nullptr, renderer.Layout().backgroundQuad);
    for (int i = 0; i < 100; ++i) console->Print("~gline %d ~rof the console", i);
    console->SetInputLine("typed text");

    const size_t before = AllocationCount();
    const uint32_t printedBefore = console->ring.writeLine;
    for (uint32_t frame = 0; frame < 10; ++frame) {
        clock.now = frame * 200;
        renderer.DrawConsole();
    }
    EXPECT_EQ(before, AllocationCount());
    // Printing allocates its text with malloc, which the count does not see.
    EXPECT_EQ(printedBefore, console->ring.writeLine);
    renderer.ReleaseBackground();
}

}  // namespace
