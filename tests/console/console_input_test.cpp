/*
 * Checks the console's input line through CConsole: copying it out into a bounded buffer, the
 * 255-character cap on setting it, how the cursor scrolls the shown part, and how CompleteArgument
 * replaces the word under the cursor. Each test gets a fresh console laid out at 80 cells. The
 * cursor tests lean on that width. Type sets the text before the cursor.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "kernel/console/console.h"

namespace {

class InputLine : public ::testing::Test {
protected:
    // The 80-cell layout fixes the scroll numbers below: a cursor at 100 shows the text from 22,
    // with the cursor in column 78.
    InputLine() : console(CConsole::Create()) {
        console->RewrapBuffer(80);
    }

    // The text goes in first because SetCursorPos clamps to the current text's length, as the 5000
    // case shows, so the cursor must be measured against the new text.
    void Type(const char* text, uint32_t cursor) {
        console->SetInputLine(text);
        console->SetCursorPos(cursor);
    }

    std::unique_ptr<CConsole> console;
};

TEST_F(InputLine, GetInputLineIsBoundedAndPadded) {
    console->SetInputLine("hello");
    char buffer[1000];
    std::memset(buffer, 'x', sizeof buffer);
    // A size of 1 leaves room only for the terminator.
    console->GetInputLine(buffer, 1);
    EXPECT_STREQ("", buffer);
    // A size of 4 gives three characters and the NUL.
    console->GetInputLine(buffer, 4);
    EXPECT_STREQ("hel", buffer);
    std::memset(buffer, 'x', sizeof buffer);
    console->GetInputLine(buffer, sizeof buffer);
    EXPECT_STREQ("hello", buffer);
    // With room for 1000, the copy still stops at 256 bytes: the text, then NULs through index
    // 255, and index 256 keeps its 'x'.
    EXPECT_EQ('\0', buffer[254]);  // padded with NULs up to 255 characters
    EXPECT_EQ('\0', buffer[255]);
    EXPECT_EQ('x', buffer[256]);
    std::memset(buffer, 'x', sizeof buffer);
    // A size of 0 writes nothing, not even the byte the pointer names.
    console->GetInputLine(buffer + 1, 0);
    EXPECT_EQ('x', buffer[0]);
    EXPECT_EQ('x', buffer[1]);
    // A null buffer must be accepted without a write.
    console->GetInputLine(nullptr, 10);
}

TEST_F(InputLine, SetInputLineKeepsAt255Characters) {
    const std::string longText(1000, 'k');
    console->SetInputLine(longText.c_str());
    // The 1000 characters are cut to their first 255.
    EXPECT_EQ(std::string(255, 'k'), console->input.Text());
    console->SetInputLine(nullptr);
    EXPECT_STREQ("", console->input.Text());
}

TEST_F(InputLine, CursorPositionScrollsTheShownPart) {
    console->SetInputLine(std::string(100, 'c').c_str());
    // Column 78 still fits the shown part, so nothing scrolls yet.
    console->SetCursorPos(78);
    EXPECT_EQ(0u, console->input.inputScroll);
    EXPECT_EQ(78u, console->input.cursorColumn);
    console->SetCursorPos(100);
    // 100 - 22 = 78: the view scrolls so that the cursor stays in column 78.
    EXPECT_EQ(22u, console->input.inputScroll);
    EXPECT_EQ(78u, console->input.cursorColumn);
    EXPECT_EQ(100u, console->GetCursorPos());
    // Beyond the text the cursor would let typing write past it.
    console->SetCursorPos(5000);
    EXPECT_EQ(100u, console->GetCursorPos());
    console->ClearInputLine();
    // The three counters are unsigned, so a zero sum means each of them is zero.
    EXPECT_EQ(0u, console->input.cursor + console->input.inputScroll + console->input.cursorColumn);
    EXPECT_STREQ("", console->input.Text());
}

// One completion: the typed line, the cursor in it, the text to complete with, the line expected
// after, and the cursor expected after.
struct CompleteCase {
    const char* line;
    uint32_t cursor;
    const char* text;
    const char* result;
    uint32_t cursorAfter;
};

TEST_F(InputLine, CompleteArgumentReplacesTheWordUnderTheCursor) {
    // The word is found around the cursor wherever the cursor sits in it. "a b c" at 3 swaps "b"
    // for "XY" and leaves the cursor at 4, after it. A quoted word is replaced whole: 5 + 9 = 14.
    // An escaped quote opens no quoted word, so in the sixth case only the three characters before
    // the space go, and the cursor lands at 3.
    const CompleteCase cases[] = {
        {"ex", 2, "exec", "exec", 4},
        {"ex", 0, "exec", "exec", 4},
        {"exec au", 7, "\"autoexec.cfg\"", "exec \"autoexec.cfg\"", 19},
        {"exec \"my di\" tail", 9, "\"my dir\\\"", "exec \"my dir\\\" tail", 14},
        {"a b c", 3, "XY", "a XY c", 4},
        {"a \\\"b c\\\" d", 5, "Z", "a Z c\\\" d", 3},
        {"a ", 2, "w", "a w", 3},
        {"", 0, "echo", "echo", 4},
    };
    for (const CompleteCase& c : cases) {
        Type(c.line, c.cursor);
        console->CompleteArgument(c.text);
        // Labelling each failure with its line tells the cases apart.
        EXPECT_STREQ(c.result, console->input.Text()) << c.line;
        EXPECT_EQ(c.cursorAfter, console->GetCursorPos()) << c.line;
    }
}

// The bound is measured on the old line plus the text, not on the result. 200 + 56 = 256 is
// refused, though the 200-letter word would be replaced whole.
TEST_F(InputLine, CompleteArgumentRefusesAResultOf256CharactersOrMore) {
    const std::string line(200, 'l');
    const std::string text(56, 't');
    Type(line.c_str(), 200);
    console->CompleteArgument(text.c_str());
    EXPECT_EQ(line, console->input.Text());
    // 200 + 55 = 255 is accepted, and the whole single-word line becomes the 55 letters.
    console->CompleteArgument(text.substr(1).c_str());
    EXPECT_EQ(text.substr(1), console->input.Text());
    // Neither a null text nor one far over the bound changes the line.
    console->CompleteArgument(nullptr);
    console->CompleteArgument(std::string(5000, 'z').c_str());
    EXPECT_EQ(text.substr(1), console->input.Text());
}

}  // namespace
