// The line being typed and the lines typed before it: a ring of 32 slots of
// 256 bytes, the slot being edited (editSlot) and the one Up and Down have
// reached (browseSlot). One slot stays empty between the newest line and
// the oldest, so Up stops at the oldest and Down at the line being typed.
//
// The cursor is an index into the text. On screen it sits at cursorColumn of
// the input line, whose text shows from inputScroll on once the cursor has
// reached the line's edge.
#ifndef QUORVEL_CONSOLE_INPUT_H
#define QUORVEL_CONSOLE_INPUT_H

#include <cstdint>

class ConsoleInput {
public:
    static constexpr uint32_t kSlotCount = 32;
    static constexpr uint32_t kSlotSize = 256;
    static constexpr uint32_t kMaxLength = kSlotSize - 1;

    // Shown in a line of lineWidth cells, which must outlive this.
    explicit ConsoleInput(const uint32_t& lineWidth) : lineWidth(lineWidth) {}
    ConsoleInput(const ConsoleInput&) = delete;
    ConsoleInput& operator=(const ConsoleInput&) = delete;

    char* Text() { return inputSlots[editSlot]; }
    const char* Text() const { return inputSlots[editSlot]; }
    // At most size - 1 characters of the text, ended; nothing for no room.
    void Get(char* dest, uint32_t size) const;
    // The text, cut at kMaxLength; the cursor stays where it is.
    void Set(const char* text);
    // Replaces the word at the cursor (a space outside double quotes ends a
    // word) with text and puts the cursor after it; nothing when the line
    // would not hold it.
    void CompleteArgument(const char* text);
    // An empty line, the cursor at its start.
    void Clear();

    // Puts the cursor at position, at most the text's end.
    void SetCursorPos(uint32_t position);
    void MoveCursorToEnd();
    // One character forward or back (not before 0), the column with it up
    // to the line's edge, where the text scrolls instead. Does not look at
    // the text's length.
    void StepCursor(bool forward);

    // The keys' edits at the cursor. Each makes Up start again from the
    // line being typed.
    void Insert(char c);
    void DeleteBefore();
    void DeleteAt();
    // Right stops at the text's end; Home goes to its start.
    void MoveCursorRight();
    void MoveCursorHome();

    // The text becomes the newest line of the history, and the next slot
    // the empty line being typed.
    void Commit();
    // Up and Down: the older or the newer line of the history in place of
    // the text, the cursor at its end; nothing past either end.
    void RecallOlder();
    void RecallNewer();

    char inputSlots[kSlotCount][kSlotSize] = {};
    uint32_t editSlot = 0;
    uint32_t cursor = 0;
    uint32_t browseSlot = 0;
    uint32_t inputScroll = 0;
    uint32_t cursorColumn = 0;

private:
    // The prompt takes one cell and the line's end another.
    uint32_t LastColumn() const { return lineWidth - 2; }
    // Length of the text; first pulls a cursor beyond it back to its end.
    uint32_t TextLength();
    void RecallIfNotEmpty(uint32_t slot);

    const uint32_t& lineWidth;
};

#endif
