// Everything the console printed, kept in a fixed ring of text cells with a
// scroll position.
//
// A cell is 16 bits: the character in the low byte (0 empty, 0x0A the end of a
// printed line), the colour code in force when it was printed in the high
// byte. A line is lineWidth cells, the last of which always stays empty.
// Writing wraps at word boundaries; "~" followed by a code character picks
// the colour for the rest of the text. The ring is never reallocated; only
// re-wrapping to a new width takes a temporary copy.
#ifndef QUORVEL_CONSOLE_TEXT_H
#define QUORVEL_CONSOLE_TEXT_H

#include <cstdint>
#include <string>

// Told of every line that writing completes, as it completes; re-wrapping
// completes none. A line ended by wrapping has no line-end cell.
class ILineObserver {
public:
    virtual void OnLineCompleted(const uint16_t* cells, uint32_t width) = 0;

protected:
    ~ILineObserver() = default;
};

class ConsoleText {
public:
    static constexpr uint32_t kCellCount = 0x20000;
    static constexpr uint32_t kInitialLineWidth = 40;
    static constexpr uint32_t kInitialLineCount = 819;

    enum class DumpResult { kWritten, kNotOpened, kNotWritten };

    // Stores text: wraps, applies colour codes, ends the line.
    void WriteText(const char* text);
    // Moves the view one line up (-1) or down (+1), stopping at the oldest
    // kept line and the newest completed one.
    void ScrollView(int32_t delta);
    // Adopts a line width of newWidth cells, the last one the line's end, and
    // re-wraps the kept text into it. Widths under 2 are ignored. False when
    // there was no memory to re-wrap: the width is taken, the text kept as it
    // lies.
    bool RewrapBuffer(uint32_t newWidth);
    void ClearBuffer();
    // Appends the kept text to a file, CR LF line ends, no colour codes; a
    // dump cut short is taken back out of the file.
    DumpResult DumpToFile(const char* path) const;
    // What the newest count completed lines hold, oldest first, each ended
    // by a line feed and without colour codes; lines never written are left out.
    std::string LastLines(uint32_t count) const;

    // Cell at column of the line with this line counter.
    uint16_t CellAt(uint32_t lineCounter, uint32_t column) const { return cells[CellIndex(lineCounter, column)]; }
    // The lineWidth cells of the line with this line counter.
    const uint16_t* LineCells(uint32_t lineCounter) const { return &cells[CellIndex(lineCounter, 0)]; }

    // Who copies written lines out of the ring (the headless shell); none in the game.
    ILineObserver* lineObserver = nullptr;

    uint16_t cells[kCellCount] = {};
    uint32_t writeLine = kInitialLineCount;
    uint32_t viewLine = kInitialLineCount - 1;
    uint32_t lineWidth = kInitialLineWidth;
    uint32_t lineCount = kInitialLineCount;
    // Counts the changes of the cells (writing, re-wrapping, clearing), so the
    // renderer can tell when the text it keeps drawn is out of date.
    uint32_t textChanges = 0;

private:
    friend class RingWriter;
    // Cell index of column in the line with this line counter.
    uint32_t CellIndex(uint32_t lineCounter, uint32_t column) const {
        return (lineCounter % lineCount) * lineWidth + column;
    }
};

#endif
