// How the console renderer writes text: a batch opened by BeginText, strings
// appended to it, and EndText, which draws what is left and puts back the
// render states the text pass changed.
#ifndef QUORVEL_ITEXTURE_FONT_H
#define QUORVEL_ITEXTURE_FONT_H

#include <cstdint>

class ITextureFont {
public:
    static constexpr uint32_t kNoLimit = 0xFFFFFFFF;

    // 0, or a failure when no batch could be opened; EndText is due either way.
    virtual int32_t BeginText() = 0;
    // Appends the glyphs of text from (x, y) in screen pixels, in colour
    // (ARGB), taking at most limit characters. Characters outside 32 to 126
    // are skipped without moving on; spaces move on without drawing.
    // 0, or E_FAIL when no batch is open or limit is 0.
    virtual int32_t DrawString(float x, float y, uint32_t colour, const char* text, uint32_t limit) = 0;
    virtual void EndText() = 0;

protected:
    ~ITextureFont() = default;
};

#endif
