/*
 * Turns the console's text ring back into strings. RingLine reads one ring line cell by cell and
 * stops at the first empty or line-end cell. PrintedSince joins consecutive ring lines until one
 * holds a line-end cell, so a wrapped text comes back whole.
 */
#include "tests/support/ring_text.h"

std::string RingLine(const CConsole& console, uint32_t lineCounter) {
    std::string text;
    for (uint32_t column = 0; column < console.ring.lineWidth; ++column) {
        const uint16_t cell = console.ring.CellAt(lineCounter, column);
        if (cell == 0 || cell == 0x000A) break;
        // Only the low byte of each cell is kept, so a cell of 0x0141 gives 'A'.
        text += static_cast<char>(cell & 0xFF);
    }
    return text;
}

std::vector<std::string> PrintedSince(const CConsole& console, uint32_t lineCounter) {
    std::vector<std::string> printed;
    std::string text;
    for (; lineCounter < console.ring.writeLine; ++lineCounter) {
        text += RingLine(console, lineCounter);
        for (uint32_t column = 0; column < console.ring.lineWidth; ++column) {
            // Text after the last line end is not returned, so a line still being written is left
            // out.
            if (console.ring.CellAt(lineCounter, column) != 0x000A) continue;
            printed.push_back(text);
            text.clear();
            // One line end per ring line is enough to close the text.
            break;
        }
    }
    return printed;
}
