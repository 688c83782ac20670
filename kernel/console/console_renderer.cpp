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
    static const ColourTable colours;
    return colours.argb;
}

}  // namespace

void ConsoleRenderer::LayoutConsole() {
    SizeWindow();
    console.RewrapBuffer(console.widthPx / kCellWidth);
    const uint32_t rows = console.heightPx / kLineHeight;
    console.visibleLines = rows > kReservedLines ? rows - kReservedLines : 0;

    if (console.backgroundTexture == nullptr) LoadBackgroundTexture();
    if (console.backgroundQuad == nullptr &&
        device.CreateVertexBuffer(kQuadVertices * kScreenVertexStride, 0, kScreenVertexFormat, D3DPOOL_MANAGED,
                                  &console.backgroundQuad) < 0)
        console.backgroundQuad = nullptr;
    if (console.backgroundQuad != nullptr) FillBackgroundQuad();
    else console.Print("Unable to create vertex buffer!");

    const uint32_t right = console.originX + console.widthPx, bottom = console.originY + console.heightPx;
    console.titlePos[0] = static_cast<int32_t>(right - 104);
    console.titlePos[1] = static_cast<int32_t>(bottom - 16);
    console.outputPos[0] = static_cast<int32_t>(console.originX);
    console.outputPos[1] = static_cast<int32_t>(bottom - 36);
    console.inputPos[0] = static_cast<int32_t>(console.originX);
    console.inputPos[1] = static_cast<int32_t>(bottom - 26);
}

void ConsoleRenderer::SizeWindow() {
    DisplayMode mode{};
    if (device.GetDisplayMode(&mode) < 0) mode = DisplayMode{};
    const int32_t width = cvars.width->asInt, height = cvars.height->asInt;
    if (width >= kMinWidth && width <= kMaxWidth && height >= kMinHeight && height <= kMaxHeight) {
        console.widthPx = static_cast<uint32_t>(width);
        console.heightPx = static_cast<uint32_t>(height);
    } else {
        console.widthPx = std::min(mode.Width, kMaxDisplaySide);
        const uint32_t displayHeight = std::min(mode.Height, kMaxDisplaySide);
        console.heightPx = displayHeight > kUncoveredHeight ? displayHeight - kUncoveredHeight : 0;
    }
    console.originX = static_cast<uint32_t>(cvars.posX->asInt);
    console.originY = static_cast<uint32_t>(cvars.posY->asInt);
}

void ConsoleRenderer::LoadBackgroundTexture() {
    IGraphicsTexture* texture = images.CreateTextureFromFile(cvars.texture->asString);
    if (texture == nullptr) texture = images.CreateTextureFromFallback();
    if (texture == nullptr) console.Print("Unable to load background texture!");
    console.backgroundTexture = texture;
}

void ConsoleRenderer::FillBackgroundQuad() {
    uint8_t* bytes = nullptr;
    if (console.backgroundQuad->Lock(0, 0, &bytes, 0) < 0) return;
    // Corners of the window taken as unsigned, half a pixel up and left so
    // texels land on pixels.
    const float x = static_cast<float>(console.originX), y = static_cast<float>(console.originY);
    const float left = x - 0.5f, right = x + static_cast<float>(console.widthPx) - 0.5f;
    const float top = y - 0.5f, bottom = y + static_cast<float>(console.heightPx) - 0.5f;
    const uint32_t colour = static_cast<uint32_t>(cvars.alpha->asInt) << 24 | 0x00FFFFFF;
    const ScreenVertex quad[kQuadVertices] = {
        {left, top, 0.0f, 1.0f, colour, 0.0f, 0.0f},
        {right, top, 0.0f, 1.0f, colour, 1.0f, 0.0f},
        {right, bottom, 0.0f, 1.0f, colour, 1.0f, 1.0f},
        {left, bottom, 0.0f, 1.0f, colour, 0.0f, 1.0f},
    };
    std::memcpy(bytes, quad, sizeof quad);
    console.backgroundQuad->Unlock();
}

void ConsoleRenderer::DrawConsole() {
    DrawBackground();
    BeginFrameText();
    BlinkCursor();
    DrawCursor();
    font.EndText();
}

void ConsoleRenderer::BeginFrameText() {
    const ShownText now = ShownNow();
    if (now == shown && font.BeginKeptText() == 0) return;
    shown = now;
    font.BeginText();
    font.DrawString(ScreenCoordinate(console.titlePos[0]), ScreenCoordinate(console.titlePos[1]), kWhite, kTitle,
                    ITextureFont::kNoLimit);
    DrawOutputLines();
    DrawInputLine();
    font.KeepText();
}

ConsoleRenderer::ShownText ConsoleRenderer::ShownNow() const {
    ShownText now{console.textChanges,
                  console.viewLine,
                  console.visibleLines,
                  console.lineWidth,
                  console.inputScroll,
                  {console.titlePos[0], console.titlePos[1]},
                  {console.outputPos[0], console.outputPos[1]},
                  {console.inputPos[0], console.inputPos[1]},
                  {}};
    const char* input = console.InputLine();
    std::memcpy(now.input, input, strnlen(input, sizeof now.input));
    return now;
}

void ConsoleRenderer::DrawBackground() {
    if (console.backgroundQuad == nullptr || console.backgroundTexture == nullptr) return;
    // Blending and texture stage settings stay as the game left them.
    device.SetVertexShader(kScreenVertexFormat);
    device.SetPixelShader(0);
    device.SetStreamSource(0, console.backgroundQuad, kScreenVertexStride);
    device.SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device.SetRenderState(D3DRS_ALPHAREF, 8);
    device.SetTexture(0, console.backgroundTexture);
    device.DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
}

void ConsoleRenderer::DrawOutputLines() {
    uint32_t y = static_cast<uint32_t>(console.outputPos[1]);
    uint32_t line = console.viewLine;
    for (uint32_t drawn = 0; drawn < console.visibleLines; ++drawn, --line, y -= kLineHeight) {
        const uint16_t* cells = console.LineCells(line);
        if (cells[0] == 0) break;
        font.DrawCellLine(static_cast<uint32_t>(console.outputPos[0]), ScreenCoordinate(y), kCellWidth, cells,
                          console.lineWidth, CodeColours());
    }
}

void ConsoleRenderer::DrawNotifyLines(const NotifyLines& lines) {
    font.BeginText();
    float y = ScreenCoordinate(kLineHeight / 2);
    lines.ForEachShown([&](const uint16_t* cells, uint32_t width) {
        font.DrawCellLine(kCellWidth, y, kCellWidth, cells, width, CodeColours());
        y += kLineHeight;
    });
    font.EndText();
}

void ConsoleRenderer::BlinkCursor() {
    const uint32_t now = clock.Now();
    if (now - console.lastBlinkTick > kBlinkInterval) {
        console.lastBlinkTick = now;
        console.cursorShown = !console.cursorShown;
    }
}

void ConsoleRenderer::DrawCursor() {
    if (!console.cursorShown) return;
    const uint32_t x = static_cast<uint32_t>(console.inputPos[0]) + kCellWidth * console.cursorColumn + kCellWidth;
    font.DrawString(ScreenCoordinate(x), ScreenCoordinate(console.inputPos[1]), kWhite, "_", 1);
}

void ConsoleRenderer::DrawInputLine() {
    const uint32_t x = static_cast<uint32_t>(console.inputPos[0]);
    const float y = ScreenCoordinate(console.inputPos[1]);
    font.DrawString(ScreenCoordinate(x), y, kWhite, console.inputScroll == 0 ? "]" : "^", 1);
    // A scroll past the end of the text (a plugin may set any cursor
    // position) shows no text rather than what lies behind it in the slot.
    const char* text = console.InputLine();
    const size_t length = strnlen(text, CConsole::kInputSlotSize);
    font.DrawString(ScreenCoordinate(x + kCellWidth), y, kWhite, console.inputScroll <= length ? text + console.inputScroll : "",
                    console.lineWidth - 1);
}

void ConsoleRenderer::ReleaseBackground() {
    if (console.backgroundTexture != nullptr) console.backgroundTexture->Release();
    if (console.backgroundQuad != nullptr) console.backgroundQuad->Release();
    console.backgroundTexture = nullptr;
    console.backgroundQuad = nullptr;
}

void ConsoleRenderer::OnLayoutCvarChanged() {
    if (cvars.autorestart->asInt != 0) LayoutConsole();
}
