/*
 * Gathers each line's characters in pending until a line-end cell moves them, with '\n', onto
 * completed; cells after that line end in the same ring line are dropped.
 */
#include "kernel/console/printed_lines.h"

#include <utility>

void PrintedLines::OnLineCompleted(const uint16_t* cells, uint32_t width) {
    for (uint32_t column = 0; column < width; ++column) {
        const uint16_t cell = cells[column];
        if (cell == 0) continue;
        if ((cell & 0xFF) == '\n') {
            completed += pending + '\n';
            pending.clear();
            colour = 0;
            return;
        }
        const auto code = static_cast<uint8_t>(cell >> 8);
        // colour is 0 at each line's start, so a line's first non-zero code is always marked; code
        // 0 is never written.
        if (colours && code != colour && code != 0) pending += std::string{'~', static_cast<char>(code)};
        colour = code;
        pending += static_cast<char>(cell & 0xFF);
    }
}

std::string PrintedLines::TakeCompletedLines() { return std::exchange(completed, std::string()); }
