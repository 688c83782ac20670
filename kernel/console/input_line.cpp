/*
 * Edits the console's input line and keeps its cursor state together: cursor is the character
 * index, cursorColumn its screen column and inputScroll the characters hidden on the left, so
 * cursor equals cursorColumn plus inputScroll after SetCursorPos. Completion finds the word around
 * the cursor with the quote-aware scanner and splices new text in its place.
 */
#include <cstring>

#include "kernel/console/console.h"

namespace {

// Scans the words of an input line: a space outside double quotes ends a
// word; a backslash before a quote escapes it.
struct WordScanner {
    bool inQuotes = false;

    // True when line[i] ends a word; steps i past an escaped quote.
    bool EndsWord(const char* line, uint32_t& i) {
        // Skipping the quote here keeps an escaped quote from toggling inQuotes; the caller's
        // increment then steps past it.
        if (line[i] == '\\' && line[i + 1] == '"') ++i;
        else if (line[i] == '"') inQuotes = !inQuotes;
        else if (line[i] == ' ' && !inQuotes) return true;
        return false;
    }
};

}  // namespace

void CConsole::GetInputLine(char* dest, uint32_t size) {
    if (dest == nullptr || size == 0) return;
    const uint32_t n = size - 1 < kMaxInputLength ? size - 1 : kMaxInputLength;
    std::strncpy(dest, InputLine(), n);
    dest[n] = '\0';
}

void CConsole::SetInputLine(const char* text) {
    if (text == nullptr) text = "";
    const size_t length = strnlen(text, kMaxInputLength);
    std::memmove(InputLine(), text, length);
    InputLine()[length] = '\0';
}

void CConsole::CompleteArgument(const char* text) {
    if (text == nullptr) return;
    char* line = InputLine();
    const uint32_t length = static_cast<uint32_t>(std::strlen(line));
    const uint32_t textLength = static_cast<uint32_t>(strnlen(text, kInputSlotSize));
    // Text that would not fit beside the whole current line and its terminator completes nothing.
    if (length + textLength >= kInputSlotSize) return;

    // For "map de_du" with the cursor at 9 and text "de_dust", the space at 3 makes start 4, end
    // runs to 9, and the line becomes "map de_dust" with the cursor at 11.
    const uint32_t before = cursor < length ? cursor : length;
    uint32_t start = 0;
    WordScanner scanner;
    for (uint32_t i = 0; i < before; ++i)
        if (scanner.EndsWord(line, i)) start = i + 1;
    uint32_t end = start;
    scanner = WordScanner();
    while (end < length && !scanner.EndsWord(line, end)) ++end;

    // The tail is saved first because text longer than the word overwrites it.
    char rest[kInputSlotSize];
    std::memcpy(rest, line + end, length - end + 1);
    std::memmove(line + start, text, textLength);
    std::memcpy(line + start + textLength, rest, length - end + 1);
    SetCursorPos(start + textLength);
}

void CConsole::ClearInputLine() {
    std::memset(InputLine(), 0, kInputSlotSize);
    cursor = inputScroll = cursorColumn = 0;
}

void CConsole::SetCursorPos(uint32_t position) {
    // Past the end of the text the cursor would let typing write past it.
    const auto length = static_cast<uint32_t>(std::strlen(InputLine()));
    cursor = position < length ? position : length;
    const uint32_t lastColumn = LastInputColumn();
    // With a last column of 10, cursor 15 shows in column 10 with 5 characters scrolled off.
    if (cursor <= lastColumn) {
        inputScroll = 0;
        cursorColumn = cursor;
    } else {
        cursorColumn = lastColumn;
        inputScroll = cursor - lastColumn;
    }
}

void CConsole::MoveCursorToEnd() { SetCursorPos(static_cast<uint32_t>(std::strlen(InputLine()))); }

void CConsole::StepCursor(bool forward) {
    if (forward) {
        ++cursor;
        if (cursorColumn < LastInputColumn()) ++cursorColumn;
        else ++inputScroll;
        return;
    }
    // The view scrolls back only once the cursor is already at the left edge.
    if (cursorColumn > 0) --cursorColumn;
    else if (inputScroll > 0) --inputScroll;
    if (cursor > 0) --cursor;
}
