// The console on screen: a translucent textured rectangle, the title, the
// newest output lines of the text ring from the bottom up, and the input line
// with its prompt and blinking cursor, all text through the texture font.
//
// Layout reads the console cvars once and keeps the result (sizes,
// positions, visible lines) together with the background's device objects;
// drawing then only reads. Characters sit on an 8 × 10 pixel grid
// whatever their glyph widths, one DrawString per cell so each keeps its
// colour. Nothing clips text to the window.
//
// The text changes far less often than the game draws frames: the font keeps
// the title, the output lines and the input line from the frame that wrote
// them, and each later frame that would show the same draws them again
// without writing them; only the blinking cursor is written every frame.
#ifndef QUORVEL_CONSOLE_RENDERER_H
#define QUORVEL_CONSOLE_RENDERER_H

#include <cstdint>
#include <cstring>

#include "kernel/cmdsystem/builtin_cvars.h"
#include "kernel/console/background_image.h"
#include "kernel/console/console.h"
#include "kernel/console/console_layout.h"
#include "kernel/console/graphics_device.h"
#include "kernel/console/itexture_font.h"
#include "kernel/console/notify_lines.h"
#include "platform/tick_count.h"

class ConsoleRenderer {
public:
    static constexpr const char* kTitle = "Quorvel v1.0";
    // Window sizes the con_width and con_height cvars may choose.
    static constexpr int32_t kMinWidth = 320, kMaxWidth = 2048, kMinHeight = 240, kMaxHeight = 1536;
    // A display mode bigger than this on a side is taken as this big.
    static constexpr uint32_t kMaxDisplaySide = 16384;
    static constexpr uint32_t kCellWidth = 8, kLineHeight = 10;
    static constexpr uint32_t kBlinkInterval = 300;  // milliseconds

    // Every cell of cvars must be set. All arguments must outlive the renderer.
    ConsoleRenderer(CConsole& console, IGraphicsDevice& device, ITextureFont& font, const BuiltinCvarPointers& cvars,
                    platform::ITickCount& clock, BackgroundImageLoader& images)
        : console(console), device(device), font(font), cvars(cvars), clock(clock), images(images) {}

    // Sizes and places the window from the cvars, or from the display mode
    // when con_width or con_height is out of range; re-wraps the ring to the
    // new width; makes the background texture (con_texture's image, else the
    // built-in one) and quad if they are missing, and refills the quad.
    // Prints "Unable to load background texture!" or "Unable to create
    // vertex buffer!" when it goes on without them.
    void LayoutConsole();
    // Draws the open console. Without a background texture or quad only the
    // text is drawn. Allocates nothing.
    void DrawConsole();
    // Draws the notify lines still shown at the top left of the screen, over
    // the game, without a background.
    void DrawNotifyLines(const NotifyLines& lines);
    // Releases the background texture and quad, those that exist, so the
    // next layout makes them anew and reloads the image.
    void ReleaseBackground();
    // The change callback of the layout cvars: lays out at once when
    // con_autorestart is not 0, else leaves the change to the next layout.
    void OnLayoutCvarChanged();

    const ConsoleLayout& Layout() const { return layout; }

private:
    // What decides the kept text's look: it is drawn again while this stays
    // the same. Every byte is set, so two compare as memory.
    struct ShownText {
        uint32_t textChanges, viewLine, visibleLines, lineWidth, inputScroll;
        int32_t titlePos[2], outputPos[2], inputPos[2];
        char input[CConsole::kInputSlotSize];
        bool operator==(const ShownText& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
    };

    // Opens the frame's text: the kept text when it still shows what the
    // console holds, else the text written anew and kept.
    void BeginFrameText();
    ShownText ShownNow() const;
    void SizeWindow();
    void LoadBackgroundTexture();
    void FillBackgroundQuad();
    void DrawBackground();
    void DrawOutputLines();
    void BlinkCursor();
    void DrawInputLine();
    void DrawCursor();

    CConsole& console;
    IGraphicsDevice& device;
    ITextureFont& font;
    const BuiltinCvarPointers& cvars;
    platform::ITickCount& clock;
    BackgroundImageLoader& images;
    ConsoleLayout layout;
    ShownText shown{};
};

#endif
