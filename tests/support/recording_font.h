// A texture font that keeps what it was asked to draw, in order.
#ifndef QUORVEL_TESTS_RECORDING_FONT_H
#define QUORVEL_TESTS_RECORDING_FONT_H

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "kernel/console/itexture_font.h"

// A DrawString, or a BeginText or EndText with only the name set. text is
// what the font would take: up to limit characters.
struct TextCall {
    std::string name;
    float x = 0, y = 0;
    uint32_t colour = 0;
    std::string text;
    uint32_t limit = 0;

    bool operator==(const TextCall& other) const {
        return name == other.name && x == other.x && y == other.y && colour == other.colour && text == other.text &&
               limit == other.limit;
    }
};

inline std::ostream& operator<<(std::ostream& out, const TextCall& call) {
    out << call.name;
    if (call.name == "DrawString")
        out << "(" << call.x << ", " << call.y << ", 0x" << std::hex << call.colour << std::dec << ", \"" << call.text
            << "\", " << call.limit << ")";
    return out;
}

inline TextCall Text(float x, float y, uint32_t colour, std::string text, uint32_t limit) {
    return {"DrawString", x, y, colour, std::move(text), limit};
}

// BeginText or EndText.
inline TextCall Batch(const char* name) {
    TextCall call;
    call.name = name;
    return call;
}

class RecordingFont final : public ITextureFont {
public:
    int32_t BeginText() override {
        calls.push_back(Batch("BeginText"));
        return 0;
    }
    int32_t DrawString(float x, float y, uint32_t colour, const char* text, uint32_t limit) override {
        std::string taken;
        for (uint32_t i = 0; i < limit && text[i] != '\0'; ++i) taken += text[i];
        calls.push_back(Text(x, y, colour, taken, limit));
        return 0;
    }
    // Keeps nothing: every frame is written whole, so every call shows.
    int32_t BeginKeptText() override { return -1; }
    void KeepText() override {}
    void EndText() override { calls.push_back(Batch("EndText")); }

    std::vector<TextCall> calls;
};

#endif
