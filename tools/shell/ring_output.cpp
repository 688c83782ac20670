/*
 * Follows the console's line ring by absolute line numbers and returns only newly completed lines.
 * The constructor starts at the oldest line the ring keeps. Each TakeCompletedLines call first
 * moves nextLine for a re-wrap, a clear or lines overwritten in the meantime. It then gathers
 * cells up to the line being written. A line with no '\n' cell yet is dropped from the result and
 * read again on the next call.
 */
#include "tools/shell/ring_output.h"

RingOutput::RingOutput(const CConsole& console, bool colours)
    : console(console), colours(colours), nextLine(console.writeLine - console.lineCount + 1), lineWidth(console.lineWidth),
      lineCount(console.lineCount) {}

std::string RingOutput::TakeCompletedLines() {
    if (console.lineWidth != lineWidth || console.lineCount != lineCount) {
        // Re-wrapped: what was read is laid out anew and must not come twice.
        lineWidth = console.lineWidth;
        lineCount = console.lineCount;
        nextLine = console.writeLine;
    } else if (console.writeLine < nextLine) {
        nextLine = console.lineCount;  // cleared: printing starts over there
    }
    const uint32_t oldestKept = console.writeLine - console.lineCount + 1;
    if (nextLine < oldestKept) nextLine = oldestKept;

    std::string completed, pending;
    uint8_t colour = 0;
    for (uint32_t line = nextLine; line < console.writeLine; ++line) {
        for (uint32_t column = 0; column < console.lineWidth; ++column) {
            const uint16_t cell = console.CellAt(line, column);
            // Empty cells are skipped and the line loop does not break without a '\n', so a
            // wrapped line's text runs on into the next ring line.
            if (cell == 0) continue;
            if ((cell & 0xFF) == '\n') {
                completed += pending + '\n';
                pending.clear();
                colour = 0;
                // nextLine advances only at a newline, so a line still being written is read from
                // its start again next time.
                nextLine = line + 1;
                break;
            }
            const auto code = static_cast<uint8_t>(cell >> 8);
            if (colours && code != colour && code != 0) pending += std::string{'~', static_cast<char>(code)};
            colour = code;
            pending += static_cast<char>(cell & 0xFF);
        }
    }
    return completed;
}
