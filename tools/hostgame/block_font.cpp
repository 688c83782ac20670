/*
 * Draws text into a TriangleList as filled squares from a fixed table of 3 × 5 glyphs, one square
 * of block pixels for each '#'.
 */
#include "tools/hostgame/block_font.h"

namespace {

constexpr int kColumns = 3;
constexpr int kRows = 5;

struct Glyph {
    char character;
    const char* blocks;  // kRows rows of kColumns, '#' filled
};

// Each string holds the five rows joined from top to bottom, so row r, column c is at blocks[r * 3
// + c]. For example, row 1 of '1' is "##.".
const Glyph kGlyphs[] = {
    {'0', "###" "#.#" "#.#" "#.#" "###"}, {'1', ".#." "##." ".#." ".#." "###"},
    {'2', "###" "..#" "###" "#.." "###"}, {'3', "###" "..#" "###" "..#" "###"},
    {'4', "#.#" "#.#" "###" "..#" "..#"}, {'5', "###" "#.." "###" "..#" "###"},
    {'6', "###" "#.." "###" "#.#" "###"}, {'7', "###" "..#" "..#" "..#" "..#"},
    {'8', "###" "#.#" "###" "#.#" "###"}, {'9', "###" "#.#" "###" "..#" "###"},
    {'-', "..." "..." "###" "..." "..."}, {'E', "###" "#.." "##." "#.." "###"},
    {'I', "###" ".#." ".#." ".#." "###"}, {'M', "#.#" "###" "###" "#.#" "#.#"},
    {'N', "##." "#.#" "#.#" "#.#" "#.#"}, {'O', ".#." "#.#" "#.#" "#.#" ".#."},
    {'R', "##." "#.#" "##." "#.#" "#.#"}, {'S', ".##" "#.." ".#." "..#" "##."},
    {'V', "#.#" "#.#" "#.#" "#.#" ".#."}, {'Y', "#.#" "#.#" ".#." ".#." ".#."},
};

// Searches the table in order. Any character missing from the table, lower-case letters among
// them, gives null.
const char* BlocksOf(char character) {
    for (const Glyph& glyph : kGlyphs)
        if (glyph.character == character) return glyph.blocks;
    return nullptr;
}

}  // namespace

void DrawBlockText(TriangleList& list, const std::string& text, float left, float top, float block, uint32_t colour) {
    for (char character : text) {
        if (const char* blocks = BlocksOf(character)) {
            for (int row = 0; row < kRows; ++row)
                for (int column = 0; column < kColumns; ++column)
                    if (blocks[row * kColumns + column] == '#')
                        list.AddRect(left + column * block, top + row * block, block, block, colour);
        }
        // Each character moves left on by four blocks, three for the glyph and one blank column,
        // even when it has no glyph. With block 2, the next character starts 8 pixels further on.
        left += (kColumns + 1) * block;
    }
}
