// The console object: everything printed, kept in a fixed ring of text cells
// with a scroll position, and the input line with its history (ConsoleInput).
//
// A cell is 16 bits: the character in the low byte (0 empty, 0x0A the end of a
// printed line), the colour code in force when it was printed in the high
// byte. A line is lineWidth cells, the last of which always stays empty.
// Printing wraps at word boundaries; "~" followed by a code character picks
// the colour for the rest of the call. The ring is never reallocated; only
// re-wrapping to a new width takes a temporary copy.
#ifndef QUORVEL_CONSOLE_H
#define QUORVEL_CONSOLE_H

#include <cstdint>
#include <string>

#include "kernel/console/console_input.h"
#include "quorvel/iconsole.h"

// Told of every line that printing completes, as it completes; re-wrapping
// completes none. A line ended by wrapping has no line-end cell.
class ILineObserver {
public:
    virtual void OnLineCompleted(const uint16_t* cells, uint32_t width) = 0;

protected:
    ~ILineObserver() = default;
};

class CConsole final : public IConsole {
public:
    static constexpr uint32_t kCellCount = 0x20000;
    static constexpr uint32_t kInitialLineWidth = 40;
    static constexpr uint32_t kInitialLineCount = 819;
    static constexpr uint32_t kInputSlotCount = ConsoleInput::kSlotCount;
    static constexpr uint32_t kInputSlotSize = ConsoleInput::kSlotSize;
    static constexpr uint32_t kMaxInputLength = ConsoleInput::kMaxLength;
    // Texts this long or longer are refused by PrintV.
    static constexpr uint32_t kMaxPrintLength = 0x1FFFE;
    // Texts shorter than this are printed without a heap allocation.
    static constexpr uint32_t kShortPrintLength = 512;

    // Throws KernelError "Unable to create console object!" when memory runs out.
    static CConsole* Create();

    // --- IConsole ---
    int32_t Print(const char* format, ...) override QUORVEL_PRINTF_LIKE(2, 3);
    int32_t PrintV(const char* format, va_list args) override;
    void GetInputLine(char* dest, uint32_t size) override { input.Get(dest, size); }
    void SetInputLine(const char* text) override { input.Set(text); }
    void CompleteArgument(const char* text) override { input.CompleteArgument(text); }
    void ClearInputLine() override { input.Clear(); }
    uint32_t GetCursorPos() override { return input.cursor; }
    void SetCursorPos(uint32_t position) override { input.SetCursorPos(position); }

    // --- inside the kernel ---
    // Stores text in the ring: wraps, applies colour codes, ends the line.
    void WriteText(const char* text);
    // Moves the view one line up (-1) or down (+1), stopping at the oldest
    // kept line and the newest completed one.
    void ScrollView(int32_t delta);
    // Adopts a line width of newLineWidth cells, the last one the line's end,
    // and re-wraps the kept text into it. Widths under 2 are ignored.
    void RewrapBuffer(uint32_t newWidth);
    void ClearBuffer();
    // Appends the kept text to a file, CR LF line ends, no colour codes.
    void DumpToFile(const char* path);
    // What the newest count completed lines hold, oldest first, each ended
    // by a line feed and without colour codes; lines never written are left out.
    std::string LastLines(uint32_t count) const;

    // The colour (ARGB) the renderer draws a cell's colour code in.
    static uint32_t ColourOfCode(uint8_t code);

    // Cell at column of the line with this line counter.
    uint16_t CellAt(uint32_t lineCounter, uint32_t column) const;
    // The lineWidth cells of the line with this line counter.
    const uint16_t* LineCells(uint32_t lineCounter) const { return &cells[CellIndex(lineCounter, 0)]; }

    // Who copies printed lines out of the ring (the headless shell); none in the game.
    ILineObserver* lineObserver = nullptr;

    bool open = false;
    uint16_t cells[kCellCount] = {};
    uint32_t writeLine = kInitialLineCount;
    uint32_t viewLine = kInitialLineCount - 1;
    uint32_t lineWidth = kInitialLineWidth;
    uint32_t lineCount = kInitialLineCount;
    // Counts the changes of the cells (printing, re-wrapping, clearing), so the
    // renderer can tell when the text it keeps drawn is out of date.
    uint32_t textChanges = 0;
    ConsoleInput input{lineWidth};
    uint32_t lastBlinkTick = 0;
    bool cursorShown = false;

private:
    friend class RingWriter;
    CConsole() = default;
    // PrintV of any format but plain text; out of line so that plain text
    // never sets up the formatting buffer.
    [[gnu::noinline]] int32_t PrintFormatted(const char* format, va_list args);
    // PrintFormatted's second half: shortText when the text of that length fits it,
    // else the text formatted anew into a buffer of its own.
    int32_t WriteFormatted(const char* shortText, uint32_t length, const char* format, va_list args);
    // PrintV of "%s" with text: the same result without formatting.
    int32_t WriteVerbatim(const char* text);
    // Cell index of column in the line with this line counter.
    uint32_t CellIndex(uint32_t lineCounter, uint32_t column) const {
        return (lineCounter % lineCount) * lineWidth + column;
    }
};

#endif
