// How the console renderer writes text: a batch opened by BeginText, strings
// appended to it, and EndText, which draws what is left and puts back the
// render states the text pass changed. Text that stays the same from frame to
// frame need not be written again: KeepText keeps what the pass has written,
// and BeginKeptText opens a pass that draws it again before what is appended.
#ifndef QUORVEL_ITEXTURE_FONT_H
#define QUORVEL_ITEXTURE_FONT_H

#include <cstdint>

class ITextureFont {
public:
    static constexpr uint32_t kNoLimit = 0xFFFFFFFF;

    // 0, or a failure when no batch could be opened; EndText is due either way.
    // Drops the kept text.
    virtual int32_t BeginText() = 0;
    // Opens a batch that starts with the text kept by the last KeepText, drawn
    // again without being written. 0, or a failure, with nothing opened, when
    // no text is kept (none was, another BeginText came since, the device
    // objects were made anew, or a font that keeps nothing).
    virtual int32_t BeginKeptText() = 0;
    // Keeps what this batch, opened by BeginText, has written so far; does
    // nothing in a batch that had to be drawn in parts.
    virtual void KeepText() = 0;
    // Appends the glyphs of text from (x, y) in screen pixels, in colour
    // (ARGB), taking at most limit characters. Characters outside 32 to 126
    // are skipped without moving on; spaces move on without drawing.
    // 0, or E_FAIL when no batch is open or limit is 0.
    virtual int32_t DrawString(float x, float y, uint32_t colour, const char* text, uint32_t limit) = 0;
    virtual void EndText() = 0;
    // Appends a line of console cells, cell i at x + i * cellWidth (screen
    // pixels, whole), each exactly as DrawString of its one character in
    // colours[its high byte] would. Stops at the first empty (0) or line-end
    // (0x000A) cell, or after count cells. colours holds 256 entries.
    virtual int32_t DrawCellLine(uint32_t x, float y, uint32_t cellWidth, const uint16_t* cells, uint32_t count,
                                 const uint32_t* colours) {
        int32_t result = 0;
        for (uint32_t column = 0; column < count; ++column, x += cellWidth) {
            const uint16_t cell = cells[column];
            if (cell == 0 || cell == 0x000A) break;
            const char character[2] = {static_cast<char>(cell & 0xFF), '\0'};
            result = DrawString(static_cast<float>(static_cast<int32_t>(x)), y, colours[cell >> 8], character, 1);
        }
        return result;
    }

protected:
    ~ITextureFont() = default;
};

#endif
