/*
 * Lays out and draws the console with the graphics device and a texture font. LayoutConsole sizes
 * the window from the cvars or the display mode, re-wraps the text ring to the window's width in
 * cells, counts the visible output lines, makes the background texture and quad when they are
 * missing, and places the title, output and input from the window's bottom edge. DrawConsole draws
 * the background, then the text, which is rebuilt only when a snapshot of what it shows has
 * changed or the font keeps no text, then the blinking cursor. ReleaseBackground drops the
 * background resources, and the next LayoutConsole makes them again.
 */
#include "kernel/console/console_renderer.h"

#include <algorithm>
#include <cstring>

#include "kernel/console/d3d8_values.h"
#include "kernel/console/screen_vertex.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kQuadVertices = 4;
// The display mode's height less this leaves the game's bottom edge in view.
constexpr uint32_t kUncoveredHeight = 60;
// Rows of the window not used for output lines: the input line and the title.
constexpr uint32_t kReservedLines = 2;

// Screen positions are signed, but worked out in wrapping unsigned arithmetic
// so that any window origin gives a position instead of an overflow.
float ScreenCoordinate(uint32_t position) { return static_cast<float>(static_cast<int32_t>(position)); }

// Every colour code's colour, looked up once instead of per cell.
struct ColourTable {
    ColourTable() {
        for (uint32_t code = 0; code < 256; ++code) argb[code] = CConsole::ColourOfCode(static_cast<uint8_t>(code));
    }
    uint32_t argb[256];
};

const uint32_t* CodeColours() {
    // A function-local static, so the table for all 256 codes is filled once, on first use.
    static const ColourTable colours;
    return colours.argb;
}

}  // namespace

void ConsoleRenderer::LayoutConsole() {
    // The size comes first, because the re-wrap and the line count below read widthPx and
    // heightPx.
    SizeWindow();
    // E.g. a 640-pixel window with 8-pixel cells gives lines of 80 cells.
    console.RewrapBuffer(layout.widthPx / kCellWidth);
    const uint32_t rows = layout.heightPx / kLineHeight;
    // Two rows go to the title and the input line; a window of two rows or fewer shows no output
    // lines instead of the count wrapping below zero.
    layout.visibleLines = rows > kReservedLines ? rows - kReservedLines : 0;

    if (layout.backgroundTexture == nullptr) LoadBackgroundTexture();
    // A failed create is reset to null, so the quad is not filled now and the create is tried
    // again at the next layout.
    if (layout.backgroundQuad == nullptr &&
        device.CreateVertexBuffer(kQuadVertices * kScreenVertexStride, 0, kScreenVertexFormat, D3DPOOL_MANAGED,
                                  &layout.backgroundQuad) < 0)
        layout.backgroundQuad = nullptr;
    // The quad is refilled at every layout, because position, size and alpha may have changed even
    // when the buffer is kept.
    if (layout.backgroundQuad != nullptr) FillBackgroundQuad();
    else console.Print("Unable to create vertex buffer!");

    // These unsigned sums wrap instead of overflowing, and the positions are cast back to signed.
    const uint32_t right = layout.originX + layout.widthPx, bottom = layout.originY + layout.heightPx;
    // E.g. a 640 by 480 window at 0,0 puts the title at 536,464, the output at 0,444 and the input
    // at 0,454.
    layout.titlePos[0] = static_cast<int32_t>(right - 104);
    layout.titlePos[1] = static_cast<int32_t>(bottom - 16);
    layout.outputPos[0] = static_cast<int32_t>(layout.originX);
    layout.outputPos[1] = static_cast<int32_t>(bottom - 36);
    layout.inputPos[0] = static_cast<int32_t>(layout.originX);
    layout.inputPos[1] = static_cast<int32_t>(bottom - 26);
}

void ConsoleRenderer::SizeWindow() {
    DisplayMode mode{};
    // If the device reports no mode, the mode is all zero and the display-based sizes below come
    // out as 0.
    if (device.GetDisplayMode(&mode) < 0) mode = DisplayMode{};
    const int32_t width = cvars.width->asInt, height = cvars.height->asInt;
    // The cvar size is used only when both sides are in range; otherwise the display decides,
    // capped at kMaxDisplaySide and with kUncoveredHeight left free at the bottom.
    if (width >= kMinWidth && width <= kMaxWidth && height >= kMinHeight && height <= kMaxHeight) {
        layout.widthPx = static_cast<uint32_t>(width);
        layout.heightPx = static_cast<uint32_t>(height);
    } else {
        layout.widthPx = std::min(mode.Width, kMaxDisplaySide);
        const uint32_t displayHeight = std::min(mode.Height, kMaxDisplaySide);
        layout.heightPx = displayHeight > kUncoveredHeight ? displayHeight - kUncoveredHeight : 0;
    }
    // Negative positions wrap to large unsigned values, which ScreenCoordinate reads back as
    // negative.
    layout.originX = static_cast<uint32_t>(cvars.posX->asInt);
    layout.originY = static_cast<uint32_t>(cvars.posY->asInt);
}

void ConsoleRenderer::LoadBackgroundTexture() {
    IGraphicsTexture* texture = images.CreateTextureFromFile(cvars.texture->asString);
    // The fallback is tried only when the file gives no texture; when both fail the texture stays
    // null and DrawBackground draws nothing.
    if (texture == nullptr) texture = images.CreateTextureFromFallback();
    if (texture == nullptr) console.Print("Unable to load background texture!");
    layout.backgroundTexture = texture;
}

void ConsoleRenderer::FillBackgroundQuad() {
    uint8_t* bytes = nullptr;
    // A failed lock leaves the quad's earlier contents in place.
    if (layout.backgroundQuad->Lock(0, 0, &bytes, 0) < 0) return;
    // Corners of the window taken as unsigned, half a pixel up and left so
    // texels land on pixels.
    const float x = static_cast<float>(layout.originX), y = static_cast<float>(layout.originY);
    const float left = x - 0.5f, right = x + static_cast<float>(layout.widthPx) - 0.5f;
    const float top = y - 0.5f, bottom = y + static_cast<float>(layout.heightPx) - 0.5f;
    // The alpha cvar becomes the top byte of a white vertex colour; e.g. 160 gives 0xA0FFFFFF.
    const uint32_t colour = static_cast<uint32_t>(cvars.alpha->asInt) << 24 | 0x00FFFFFF;
    // The corners in fan order, top left and then clockwise, with texture coordinates stretching
    // the whole texture over the window.
    const ScreenVertex quad[kQuadVertices] = {
        {left, top, 0.0f, 1.0f, colour, 0.0f, 0.0f},
        {right, top, 0.0f, 1.0f, colour, 1.0f, 0.0f},
        {right, bottom, 0.0f, 1.0f, colour, 1.0f, 1.0f},
        {left, bottom, 0.0f, 1.0f, colour, 0.0f, 1.0f},
    };
    std::memcpy(bytes, quad, sizeof quad);
    layout.backgroundQuad->Unlock();
}

void ConsoleRenderer::DrawConsole() {
    DrawBackground();
    // The text comes after the background so it is drawn over it; EndText closes the text that
    // BeginFrameText began or kept, with the cursor drawn into it.
    BeginFrameText();
    BlinkCursor();
    DrawCursor();
    font.EndText();
}

void ConsoleRenderer::BeginFrameText() {
    const ShownText now = ShownNow();
    // When nothing shown has changed and BeginKeptText returns 0, last frame's text is reused;
    // otherwise the text is built anew and kept for the frames that follow.
    if (now == shown && font.BeginKeptText() == 0) return;
    shown = now;
    font.BeginText();
    font.DrawString(ScreenCoordinate(layout.titlePos[0]), ScreenCoordinate(layout.titlePos[1]), kWhite, kTitle,
                    ITextureFont::kNoLimit);
    DrawOutputLines();
    DrawInputLine();
    font.KeepText();
}

ConsoleRenderer::ShownText ConsoleRenderer::ShownNow() const {
    // The cursor's column is left out because DrawCursor draws the cursor every frame.
    ShownText now{console.ring.textChanges,
                  console.ring.viewLine,
                  layout.visibleLines,
                  console.ring.lineWidth,
                  console.input.inputScroll,
                  {layout.titlePos[0], layout.titlePos[1]},
                  {layout.outputPos[0], layout.outputPos[1]},
                  {layout.inputPos[0], layout.inputPos[1]},
                  {}};
    const char* input = console.input.Text();
    // Only the characters are copied into the zeroed array, so two snapshots of the same text
    // compare equal whatever follows it in the slot.
    std::memcpy(now.input, input, strnlen(input, sizeof now.input));
    return now;
}

void ConsoleRenderer::DrawBackground() {
    // Nothing is drawn until both the texture and the quad exist.
    if (layout.backgroundQuad == nullptr || layout.backgroundTexture == nullptr) return;
    // Blending and texture stage settings stay as the game left them.
    device.SetVertexShader(kScreenVertexFormat);
    device.SetPixelShader(0);
    device.SetStreamSource(0, layout.backgroundQuad, kScreenVertexStride);
    device.SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device.SetRenderState(D3DRS_ALPHAREF, 8);
    device.SetTexture(0, layout.backgroundTexture);
    // A fan of two triangles covers the four-vertex quad.
    device.DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
}

void ConsoleRenderer::DrawOutputLines() {
    uint32_t y = static_cast<uint32_t>(layout.outputPos[1]);
    uint32_t line = console.ring.viewLine;
    // Lines are drawn upward from viewLine, each step one line older and kLineHeight pixels
    // higher.
    for (uint32_t drawn = 0; drawn < layout.visibleLines; ++drawn, --line, y -= kLineHeight) {
        const uint16_t* cells = console.ring.LineCells(line);
        // A first cell of 0 stops the loop and leaves the rows above it empty.
        if (cells[0] == 0) break;
        font.DrawCellLine(static_cast<uint32_t>(layout.outputPos[0]), ScreenCoordinate(y), kCellWidth, cells,
                          console.ring.lineWidth, CodeColours());
    }
}

void ConsoleRenderer::DrawNotifyLines(const NotifyLines& lines) {
    font.BeginText();
    // Notify lines start half a line below the top and go downward, each indented by one cell.
    float y = ScreenCoordinate(kLineHeight / 2);
    lines.ForEachShown([&](const uint16_t* cells, uint32_t width) {
        font.DrawCellLine(kCellWidth, y, kCellWidth, cells, width, CodeColours());
        y += kLineHeight;
    });
    font.EndText();
}

void ConsoleRenderer::BlinkCursor() {
    const uint32_t now = clock.Now();
    // Unsigned subtraction keeps the interval right when the clock's count wraps.
    if (now - console.lastBlinkTick > kBlinkInterval) {
        console.lastBlinkTick = now;
        console.cursorShown = !console.cursorShown;
    }
}

void ConsoleRenderer::DrawCursor() {
    if (!console.cursorShown) return;
    // One cell right of the input position for the prompt, then cursorColumn cells more.
    const uint32_t x = static_cast<uint32_t>(layout.inputPos[0]) + kCellWidth * console.input.cursorColumn + kCellWidth;
    font.DrawString(ScreenCoordinate(x), ScreenCoordinate(layout.inputPos[1]), kWhite, "_", 1);
}

void ConsoleRenderer::DrawInputLine() {
    const uint32_t x = static_cast<uint32_t>(layout.inputPos[0]);
    const float y = ScreenCoordinate(layout.inputPos[1]);
    // The prompt shows "^" while the text is scrolled, telling the player that its start is out of
    // view.
    font.DrawString(ScreenCoordinate(x), y, kWhite, console.input.inputScroll == 0 ? "]" : "^", 1);
    // A scroll past the end of the text (a plugin may set any cursor
    // position) shows no text rather than what lies behind it in the slot.
    const char* text = console.input.Text();
    const size_t length = strnlen(text, CConsole::kInputSlotSize);
    // At most lineWidth - 1 characters are drawn, since the prompt takes the first cell.
    font.DrawString(ScreenCoordinate(x + kCellWidth), y, kWhite, console.input.inputScroll <= length ? text + console.input.inputScroll : "",
                    console.ring.lineWidth - 1);
}

void ConsoleRenderer::ReleaseBackground() {
    if (layout.backgroundTexture != nullptr) layout.backgroundTexture->Release();
    if (layout.backgroundQuad != nullptr) layout.backgroundQuad->Release();
    // Nulled after release, so DrawBackground skips drawing and LayoutConsole makes both again.
    layout.backgroundTexture = nullptr;
    layout.backgroundQuad = nullptr;
}

void ConsoleRenderer::OnLayoutCvarChanged() {
    // Only with autorestart set does a change to a layout cvar lay the console out at once;
    // otherwise it waits for the next LayoutConsole.
    if (cvars.autorestart->asInt != 0) LayoutConsole();
}
