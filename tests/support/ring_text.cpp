#include "tests/support/ring_text.h"

std::string RingLine(const CConsole& console, uint32_t lineCounter) {
    std::string text;
    for (uint32_t column = 0; column < console.lineWidth; ++column) {
        const uint16_t cell = console.CellAt(lineCounter, column);
        if (cell == 0 || cell == 0x000A) break;
        text += static_cast<char>(cell & 0xFF);
    }
    return text;
}
