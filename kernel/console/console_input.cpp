/*
 * Edits the line being typed in place, in the current history slot, and keeps three positions in
 * step. cursor indexes the text, while cursorColumn and inputScroll say where it shows:
 * SetCursorPos sets them so that cursor equals inputScroll plus cursorColumn, and StepCursor moves
 * them together. Edits shift the text with memmove inside the 256-byte slot and reset browseSlot
 * to editSlot. Commit advances editSlot round the ring with a mask, and recall copies a history
 * slot's text into the current slot, leaving that history slot as it was.
 */
#include "kernel/console/console_input.h"

#include <cstring>

namespace {

// kSlotCount is a power of two, so masking wraps a slot index both ways: (0 - 1) & 31 is 31 and
// (31 + 1) & 31 is 0.
constexpr uint32_t kSlotMask = ConsoleInput::kSlotCount - 1;

// Scans the words of an input line: a space outside double quotes ends a
// word; a backslash before a quote escapes it.
struct WordScanner {
    bool inQuotes = false;

    // True when line[i] ends a word; steps i past an escaped quote.
    bool EndsWord(const char* line, uint32_t& i) {
        // A backslash before a quote skips the quote, so that quote neither toggles inQuotes nor
        // ends a word; at the text's last character line[i + 1] is the terminator.
        if (line[i] == '\\' && line[i + 1] == '"') ++i;
        else if (line[i] == '"') inQuotes = !inQuotes;
        else if (line[i] == ' ' && !inQuotes) return true;
        return false;
    }
};

}  // namespace

void ConsoleInput::Get(char* dest, uint32_t size) const {
    if (dest == nullptr || size == 0) return;
    // At most kMaxLength characters are copied even when dest is larger; for size 1 only the
    // terminator is written.
    const uint32_t n = size - 1 < kMaxLength ? size - 1 : kMaxLength;
    std::strncpy(dest, Text(), n);
    dest[n] = '\0';
}

void ConsoleInput::Set(const char* text) {
    if (text == nullptr) text = "";
    // strnlen caps the length at kMaxLength, which leaves room for the terminator in the slot.
    const size_t length = strnlen(text, kMaxLength);
    // memmove rather than memcpy, since text may point into the slot itself.
    std::memmove(Text(), text, length);
    Text()[length] = '\0';
}

void ConsoleInput::CompleteArgument(const char* text) {
    if (text == nullptr) return;
    char* line = Text();
    const uint32_t length = static_cast<uint32_t>(std::strlen(line));
    const uint32_t textLength = static_cast<uint32_t>(strnlen(text, kSlotSize));
    // The whole line's length counts, however long the word being replaced; e.g. a 200-character
    // line and a 60-character text give 260, and the completion is refused.
    if (length + textLength >= kSlotSize) return;

    const uint32_t before = cursor < length ? cursor : length;
    uint32_t start = 0;
    WordScanner scanner;
    for (uint32_t i = 0; i < before; ++i)
        if (scanner.EndsWord(line, i)) start = i + 1;
    uint32_t end = start;
    // start follows a space outside quotes, or is 0, so the forward scan begins with the quotes
    // closed instead of with the state at the cursor.
    scanner = WordScanner();
    while (end < length && !scanner.EndsWord(line, end)) ++end;

    char rest[kSlotSize];
    // The tail from end, with its terminator, is saved first, because text longer than the word it
    // replaces would overwrite it.
    std::memcpy(rest, line + end, length - end + 1);
    // memmove, since text may point into the line itself.
    std::memmove(line + start, text, textLength);
    std::memcpy(line + start + textLength, rest, length - end + 1);
    SetCursorPos(start + textLength);
}

void ConsoleInput::Clear() {
    // The whole slot is zeroed, not just its first byte, so no old characters stay behind the
    // terminator.
    std::memset(Text(), 0, kSlotSize);
    cursor = inputScroll = cursorColumn = 0;
}

void ConsoleInput::SetCursorPos(uint32_t position) {
    // Past the end of the text the cursor would let typing write past it.
    const auto length = static_cast<uint32_t>(std::strlen(Text()));
    cursor = position < length ? position : length;
    const uint32_t lastColumn = LastColumn();
    // E.g. with lineWidth 80 the last column is 78, and a cursor at 100 shows at column 78 with
    // inputScroll 22.
    if (cursor <= lastColumn) {
        inputScroll = 0;
        cursorColumn = cursor;
    } else {
        cursorColumn = lastColumn;
        inputScroll = cursor - lastColumn;
    }
}

void ConsoleInput::MoveCursorToEnd() { SetCursorPos(static_cast<uint32_t>(std::strlen(Text()))); }

void ConsoleInput::StepCursor(bool forward) {
    if (forward) {
        ++cursor;
        // At the last column the column stays put and the text scrolls by one instead.
        if (cursorColumn < LastColumn()) ++cursorColumn;
        else ++inputScroll;
        return;
    }
    if (cursorColumn > 0) --cursorColumn;
    else if (inputScroll > 0) --inputScroll;
    // The cursor stops at 0; the column or the scroll above was lowered only if it was above 0.
    if (cursor > 0) --cursor;
}

uint32_t ConsoleInput::TextLength() {
    const auto length = static_cast<uint32_t>(std::strlen(Text()));
    // Set leaves the cursor where it is, so a shorter text can leave it beyond the end; pulling it
    // back keeps the memmove counts below from wrapping.
    if (cursor > length) SetCursorPos(length);
    return length;
}

void ConsoleInput::Insert(char c) {
    const uint32_t length = TextLength();
    // A full line ignores further typing, which keeps the terminator inside the slot.
    if (length >= kMaxLength) return;
    char* line = Text();
    // The tail and its terminator move one place right; a length below kMaxLength keeps the last
    // byte inside the slot.
    std::memmove(line + cursor + 1, line + cursor, length - cursor + 1);
    line[cursor] = c;
    StepCursor(true);
    browseSlot = editSlot;
}

void ConsoleInput::DeleteBefore() {
    const uint32_t length = TextLength();
    if (cursor == 0) return;
    char* line = Text();
    std::memmove(line + cursor - 1, line + cursor, length - cursor + 1);
    StepCursor(false);
    browseSlot = editSlot;
}

void ConsoleInput::DeleteAt() {
    const uint32_t length = TextLength();
    if (cursor == length) return;
    char* line = Text();
    // The characters after the cursor, with the terminator, move one place left; the cursor stays
    // put.
    std::memmove(line + cursor, line + cursor + 1, length - cursor);
    browseSlot = editSlot;
}

void ConsoleInput::MoveCursorRight() {
    if (cursor < TextLength()) StepCursor(true);
}

void ConsoleInput::MoveCursorHome() { cursor = inputScroll = cursorColumn = 0; }

void ConsoleInput::Commit() {
    // The line stays in the slot just left, now the newest history entry; Clear then empties the
    // new slot, which holds the oldest line once the ring has come round.
    editSlot = (editSlot + 1) & kSlotMask;
    browseSlot = editSlot;
    Clear();
}

void ConsoleInput::RecallOlder() { RecallIfNotEmpty((browseSlot - 1) & kSlotMask); }

void ConsoleInput::RecallNewer() { RecallIfNotEmpty((browseSlot + 1) & kSlotMask); }

void ConsoleInput::RecallIfNotEmpty(uint32_t slot) {
    // An empty slot is never recalled, which is what stops Up and Down at the ends of the history.
    if (inputSlots[slot][0] == '\0') return;
    browseSlot = slot;
    // Recalling editSlot's own index copies nothing; any other slot is copied over the text being
    // typed.
    if (slot != editSlot) std::memcpy(Text(), inputSlots[slot], kSlotSize);
    MoveCursorToEnd();
    // The empty slot between the newest and the oldest line.
    char* following = inputSlots[(editSlot + 1) & kSlotMask];
    // Once the ring has wrapped, this slot holds the oldest line; clearing it keeps the empty gap
    // at which RecallOlder stops.
    if (following[0] != '\0') std::memset(following, 0, kSlotSize);
}
