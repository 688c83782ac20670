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

std::vector<std::string> PrintedSince(const CConsole& console, uint32_t lineCounter) {
    std::vector<std::string> printed;
    std::string text;
    for (; lineCounter < console.writeLine; ++lineCounter) {
        text += RingLine(console, lineCounter);
        for (uint32_t column = 0; column < console.lineWidth; ++column) {
            if (console.CellAt(lineCounter, column) != 0x000A) continue;
            printed.push_back(text);
            text.clear();
            break;
        }
    }
    return printed;
}
