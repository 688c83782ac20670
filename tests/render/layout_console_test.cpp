/*
 * Tests ConsoleRenderer::LayoutConsole through the RendererTest fixture, whose cvars and fake
 * display mode are set before each call. It checks the window's size and origin, the text
 * positions, the ring's wrap width and the background quad's vertices. It also checks when the
 * background texture and vertex buffer are made, kept and released, and how OnLayoutCvarChanged
 * depends on autorestart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/render/renderer_fixture.h"
#include "tests/support/write_file.h"

namespace {

// One display mode and set of console cvars, with the layout expected from them; title, output and
// input each hold an x and a y.
struct LayoutCase {
    uint32_t displayWidth, displayHeight;
    int32_t conWidth, conHeight, conPosX, conPosY;
    // expected
    uint32_t widthPx, heightPx, lineWidth, visibleLines;
    std::vector<int32_t> title, output, input;
};

using Layout = RendererTest;

TEST_F(Layout, SizesAndPlacesTheWindow) {
    // A width of 320 to 2048 with a height of 240 to 1536 is used as given. Otherwise the window
    // is the display's width, at most 16384, by its height less 60, not below zero. Cells are 8
    // pixels wide, so 1024 gives 128, and visible lines are (height − 20) / 10, none if negative,
    // so 708 gives 68. Text sits at x = posX, except the title at width − 104 + posX. The y values
    // are height − 16, − 36 and − 26 plus posY for title, output and input.
    const LayoutCase cases[] = {
        // The height is out of range, so both come from the display mode.
        {1024, 768, 800, 200, 0, 0, 1024, 708, 128, 68, {920, 692}, {0, 672}, {0, 682}},
        {1024, 768, 0, 0, 0, 0, 1024, 708, 128, 68, {920, 692}, {0, 672}, {0, 682}},
        {1024, 768, 320, 240, 0, 0, 320, 240, 40, 22, {216, 224}, {0, 204}, {0, 214}},
        {1024, 768, 2048, 1536, 0, 0, 2048, 1536, 256, 151, {1944, 1520}, {0, 1500}, {0, 1510}},
        {1024, 768, 319, 240, 0, 0, 1024, 708, 128, 68, {920, 692}, {0, 672}, {0, 682}},
        {1024, 768, 2049, 240, 0, 0, 1024, 708, 128, 68, {920, 692}, {0, 672}, {0, 682}},
        {1024, 768, 320, 239, 0, 0, 1024, 708, 128, 68, {920, 692}, {0, 672}, {0, 682}},
        {1024, 768, 320, 1537, 0, 0, 1024, 708, 128, 68, {920, 692}, {0, 672}, {0, 682}},
        {800, 600, 640, 480, 100, 50, 640, 480, 80, 46, {636, 514}, {100, 494}, {100, 504}},
        // Text positions are signed.
        {800, 600, 640, 480, -10, -20, 640, 480, 80, 46, {526, 444}, {-10, 424}, {-10, 434}},
        // Too low for output lines: none, rather than a count wrapped round.
        {320, 70, 0, 0, 0, 0, 320, 10, 40, 0, {216, -6}, {0, -26}, {0, -16}},
        {320, 50, 0, 0, 0, 0, 320, 0, 40, 0, {216, -16}, {0, -36}, {0, -26}},
        // A display mode beyond any real one is cut down.
        {100000, 768, 0, 0, 0, 0, 16384, 708, 2048, 68, {16280, 692}, {0, 672}, {0, 682}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.displayWidth << "x" << c.displayHeight << ", con " << c.conWidth << "x"
                                        << c.conHeight << " at " << c.conPosX << "," << c.conPosY);
        device.displayMode.Width = c.displayWidth;
        device.displayMode.Height = c.displayHeight;
        width = CvarFromInt(c.conWidth);
        height = CvarFromInt(c.conHeight);
        posX = CvarFromInt(c.conPosX);
        posY = CvarFromInt(c.conPosY);
        renderer.LayoutConsole();
        EXPECT_EQ(c.widthPx, renderer.Layout().widthPx);
        EXPECT_EQ(c.heightPx, renderer.Layout().heightPx);
        EXPECT_EQ(c.lineWidth, console->ring.lineWidth);
        // The cells are shared out among lines, so a narrower line leaves room for more lines.
        EXPECT_EQ(ConsoleText::kCellCount / c.lineWidth, console->ring.lineCount);
        EXPECT_EQ(c.visibleLines, renderer.Layout().visibleLines);
        // The origin is the signed cvar read as unsigned, so −10 is stored as 4294967286.
        EXPECT_EQ(static_cast<uint32_t>(c.conPosX), renderer.Layout().originX);
        EXPECT_EQ(static_cast<uint32_t>(c.conPosY), renderer.Layout().originY);
        EXPECT_EQ(c.title, std::vector<int32_t>(renderer.Layout().titlePos, renderer.Layout().titlePos + 2));
        EXPECT_EQ(c.output, std::vector<int32_t>(renderer.Layout().outputPos, renderer.Layout().outputPos + 2));
        EXPECT_EQ(c.input, std::vector<int32_t>(renderer.Layout().inputPos, renderer.Layout().inputPos + 2));
    }
}

TEST_F(Layout, ReWrapsTheKeptTextToTheNewWidth) {
    const std::string text = "the quick brown fox jumps over the lazy dog and keeps on running";
    const uint32_t before = console->ring.writeLine;
    console->Print("%s", text.c_str());
    ASSERT_EQ(2u, console->ring.writeLine - before);  // wrapped at the start-up width of 40
    renderer.LayoutConsole();
    ASSERT_EQ(128u, console->ring.lineWidth);
    // Widening rewraps the kept text, so the 64 characters held as two lines at 40 cells read back
    // as one line at 128.
    EXPECT_EQ(text, NewestLine());
}

TEST_F(Layout, FillsTheQuadWithTheWindowAndTheAlpha) {
    posX = CvarFromInt(10);
    posY = CvarFromInt(20);
    width = CvarFromInt(320);
    height = CvarFromInt(240);
    alpha = CvarFromInt(0x1C0);  // only the low 8 bits count
    renderer.LayoutConsole();
    const std::vector<ScreenVertex> quad = QuadVertices();
    // The corners of the fan go clockwise from the top left, half a pixel up and left of the
    // window's edges: 10 + 320 − 0.5 gives 329.5.
    const float expected[4][4] = {{9.5f, 19.5f, 0, 0}, {329.5f, 19.5f, 1, 0}, {329.5f, 259.5f, 1, 1}, {9.5f, 259.5f, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(expected[i][0], quad[i].x);
        EXPECT_FLOAT_EQ(expected[i][1], quad[i].y);
        EXPECT_FLOAT_EQ(0.0f, quad[i].z);
        EXPECT_FLOAT_EQ(1.0f, quad[i].rhw);
        // The low 8 bits of 0x1C0, 0xC0, become the alpha over white.
        EXPECT_EQ(0xC0FFFFFFu, quad[i].colour);
        EXPECT_FLOAT_EQ(expected[i][2], quad[i].u);
        EXPECT_FLOAT_EQ(expected[i][3], quad[i].v);
    }

    // A negative origin is taken as unsigned: far off the screen.
    posX = CvarFromInt(-10);
    renderer.LayoutConsole();
    EXPECT_GT(QuadVertices()[0].x, 4.0e9f);
}

TEST_F(Layout, MakesTheBackgroundOnceAndRefillsTheQuadEachTime) {
    renderer.LayoutConsole();
    // A first layout makes the texture (serial 1) and a 112-byte buffer of four 28-byte vertices
    // (serial 2), then fills the buffer.
    EXPECT_EQ((std::vector<DeviceCall>{
                  {"GetDisplayMode", {}},
                  {"CreateTexture", {128, 128, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED}},
                  {"LockRect", {1, 0, 0}},
                  {"UnlockRect", {1, 0}},
                  {"CreateVertexBuffer", {112, 0, 0x144, D3DPOOL_MANAGED}},
                  {"Lock", {2, 0, 0, 0}},
                  {"Unlock", {2}},
              }),
              device.Take());
    EXPECT_EQ(kSunset, BackgroundColour());

    // reinit: new alpha and a new image name; the quad is refilled, the image kept.
    alpha = CvarFromInt(50);
    decoder.Add("dusk", 1, 1, 0xFF202020);
    WriteFile("dusk.img", "dusk");
    texture = CvarFromString("dusk.img");
    renderer.LayoutConsole();
    // Without a release only the display mode is read and the quad refilled, so the new image name
    // has no effect yet.
    EXPECT_EQ((std::vector<DeviceCall>{{"GetDisplayMode", {}}, {"Lock", {2, 0, 0, 0}}, {"Unlock", {2}}}), device.Take());
    EXPECT_EQ(0x32FFFFFFu, QuadVertices()[0].colour);
    EXPECT_EQ(kSunset, BackgroundColour());

    // restart: both released, the new image loaded.
    renderer.ReleaseBackground();
    EXPECT_EQ((std::vector<DeviceCall>{{"Release", {1}}, {"Release", {2}}}), device.Take());
    EXPECT_EQ(nullptr, renderer.Layout().backgroundTexture);
    EXPECT_EQ(nullptr, renderer.Layout().backgroundQuad);
    renderer.ReleaseBackground();
    EXPECT_TRUE(device.Take().empty());
    renderer.LayoutConsole();
    EXPECT_EQ(0xFF202020u, BackgroundColour());
    EXPECT_EQ(0x32FFFFFFu, QuadVertices()[0].colour);
    // After the restart the new texture and buffer are alive.
    EXPECT_EQ(2u, device.LiveObjects());
}

TEST_F(Layout, AMissingImageFallsBackToTheBuiltInOneWithoutAMessage) {
    renderer.LayoutConsole();
    renderer.ReleaseBackground();
    texture = CvarFromString("no such image.png");
    const uint32_t printed = console->ring.writeLine;
    renderer.LayoutConsole();
    EXPECT_EQ(kBlack, BackgroundColour());
    // An unchanged writeLine shows that no line was printed for the missing file.
    EXPECT_EQ(printed, console->ring.writeLine);
}

TEST_F(Layout, GoesOnWithoutBackgroundWhenItCannotBeMade) {
    decoder.images.clear();
    // With no decodable image, not even the fallback, the texture stays null and the layout still
    // finishes.
    renderer.LayoutConsole();
    EXPECT_EQ(nullptr, renderer.Layout().backgroundTexture);
    EXPECT_EQ("Unable to load background texture!", NewestLine());

    renderer.ReleaseBackground();
    decoder.Add("sunset", 1, 1, kSunset);
    // A failing vertex buffer leaves the texture in place but no quad.
    device.failing = {"CreateVertexBuffer"};
    renderer.LayoutConsole();
    EXPECT_EQ(kSunset, BackgroundColour());
    EXPECT_EQ(nullptr, renderer.Layout().backgroundQuad);
    EXPECT_EQ("Unable to create vertex buffer!", NewestLine());
}

TEST_F(Layout, LayoutCvarChangesApplyAtOnceOnlyWithAutorestart) {
    renderer.LayoutConsole();
    device.Take();
    alpha = CvarFromInt(200);
    width = CvarFromInt(640);
    height = CvarFromInt(480);
    renderer.OnLayoutCvarChanged();
    // Without autorestart the change makes no device call and leaves alpha and size as the last
    // layout set them.
    EXPECT_TRUE(device.Take().empty());
    EXPECT_EQ(0x80FFFFFFu, QuadVertices()[0].colour);
    EXPECT_EQ(1024u, renderer.Layout().widthPx);

    autorestart = CvarFromInt(1);
    // With autorestart set, the same call lays out again: alpha 200 is 0xC8, and 640 pixels give
    // 80 cells.
    renderer.OnLayoutCvarChanged();
    EXPECT_EQ(0xC8FFFFFFu, QuadVertices()[0].colour);
    EXPECT_EQ(640u, renderer.Layout().widthPx);
    EXPECT_EQ(80u, console->ring.lineWidth);
}

}  // namespace
