/*
 * Tests ConKeyHandler, which turns key downs and ups into edits of the console input line. It
 * covers typing through a fixed character table or an optional keyboard layout, the cursor and
 * history keys, Enter to run a line, Tab completion, paging, the toggle key and clipboard paste.
 * Press sends a single key, while modifiers stay held between explicit OnKeyDown and OnKeyUp
 * calls, so the order of calls matters. Several tests check that the line holds at most 255
 * characters, the cursor stays within the text, and the cursor equals inputScroll plus
 * cursorColumn.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kernel/console/con_key_handler.h"
#include "tests/support/console_fixture.h"
#include "tests/support/fake_clipboard.h"

namespace {

using ConKeys = ConsoleFixture;

// Letters and main-row symbols have a shifted form. Keypad keys such as 0x47 give the same digit
// either way. Keys with no character, such as Esc, F1 and 0x29, give 0, and so do codes past the
// table such as 0x1000.
TEST(CharacterOf, FollowsTheFixedTable) {
    struct Case {
        uint32_t key;
        char normal;
        char shifted;
    };
    const Case cases[] = {
        {0x02, '1', '!'}, {0x0B, '0', ')'}, {0x1E, 'a', 'A'}, {0x2C, 'z', 'Z'}, {0x1A, ']', '}'},
        {0x1B, '[', '{'}, {0x28, '\'', '"'}, {0x2B, '\\', '|'}, {0x39, ' ', ' '}, {0x47, '7', '7'},
        {0x53, ',', ','}, {0xB3, ',', ','}, {0xB5, '/', '/'}, {0x37, '*', '*'}, {0x00, 0, 0},
        {0x01, 0, 0}, {0x3B, 0, 0}, {0x29, 0, 0}, {0xFF, 0, 0}, {0x1000, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.normal, ConKeyHandler::CharacterOf(c.key, false)) << c.key;
        EXPECT_EQ(c.shifted, ConKeyHandler::CharacterOf(c.key, true)) << c.key;
    }
}

TEST_F(ConKeys, TypesWithShiftFromEitherShiftKey) {
    Press(0x23);  // h
    handler->OnKeyDown(kKeyLeftShift);
    Press(0x12);  // E
    handler->OnKeyDown(kKeyRightShift);
    handler->OnKeyUp(kKeyLeftShift);  // releasing one Shift ends the shifted state
    Press(0x26);  // l
    // The keypad key types its digit whether or not Shift is held.
    Press(0x4F);  // keypad 1
    EXPECT_STREQ("hEl1", console->input.Text());
    EXPECT_EQ(4u, console->input.cursor);
}

TEST_F(ConKeys, EditingKeysMoveAndDelete) {
    TypeText("abcd");
    Press(kKeyLeft);
    Press(kKeyLeft);
    Press(kKeyBackspace);
    EXPECT_STREQ("acd", console->input.Text());
    Press(kKeyDelete);
    EXPECT_STREQ("ad", console->input.Text());
    EXPECT_EQ(1u, console->input.cursor);
    Press(kKeyHome);
    Press(kKeyBackspace);  // nothing before the cursor
    Press(kKeyLeft);
    EXPECT_EQ(0u, console->input.cursor);
    Press(kKeyEnd);
    Press(kKeyDelete);  // nothing at the end
    Press(kKeyRight);
    EXPECT_STREQ("ad", console->input.Text());
    EXPECT_EQ(2u, console->input.cursor);
}

TEST_F(ConKeys, LongLinesScrollAndStopAt255Characters) {
    TypeText(std::string(100, 'x'));
    EXPECT_EQ(100u, console->input.cursor);
    // With 100 characters the view scrolls by 22 and the cursor sits at column 78, and 22 + 78 =
    // 100. Home brings all three values to zero.
    EXPECT_EQ(78u, console->input.cursorColumn);
    EXPECT_EQ(22u, console->input.inputScroll);
    Press(kKeyHome);
    EXPECT_EQ(0u, console->input.cursor + console->input.cursorColumn + console->input.inputScroll);
    Press(kKeyEnd);
    EXPECT_EQ(100u, console->input.cursor);
    EXPECT_EQ(78u, console->input.cursorColumn);
    EXPECT_EQ(22u, console->input.inputScroll);
    // The 200 more characters stop at a length of 255, and the scroll plus column still equals the
    // cursor.
    TypeText(std::string(200, 'y'));
    EXPECT_EQ(255u, std::strlen(console->input.Text()));
    EXPECT_EQ(console->input.cursor, console->input.inputScroll + console->input.cursorColumn);
}

TEST_F(ConKeys, EnterRunsTheLineAndReportsFailures) {
    AddRecordingCommand("echo");
    TypeText("echo hi");
    Press(kKeyEnter);
    EXPECT_EQ(std::vector<std::vector<std::string>>{{"hi"}}, calls);
    EXPECT_STREQ("", console->input.Text());
    TypeText("nosuch 1");
    Press(kKeyKeypadEnter);
    EXPECT_EQ("Cmd/Cvar not found! (nosuch 1)", NewestLine());
    Press(kKeyUp);
    EXPECT_STREQ("nosuch 1", console->input.Text());
    // Keeps the edit slot to show that Enter on an empty line adds nothing to the history.
    const uint32_t editSlot = console->input.editSlot;
    console->ClearInputLine();
    Press(kKeyEnter);  // an empty line does nothing
    EXPECT_EQ(editSlot, console->input.editSlot);
}

TEST_F(ConKeys, HistoryWalkStopsAtBothEnds) {
    for (const char* line : {"one", "two", "three"}) {
        TypeText(line);
        Press(kKeyEnter);
    }
    Press(kKeyUp);
    EXPECT_STREQ("three", console->input.Text());
    // A recalled line puts the cursor at its end, which is 5 for "three".
    EXPECT_EQ(5u, console->input.cursor);
    Press(kKeyUp);
    Press(kKeyUp);
    EXPECT_STREQ("one", console->input.Text());
    Press(kKeyUp);  // the slot before "one" is empty
    EXPECT_STREQ("one", console->input.Text());
    Press(kKeyDown);
    Press(kKeyDown);
    EXPECT_STREQ("three", console->input.Text());
    Press(kKeyDown);  // the input line itself, holding the recalled copy
    EXPECT_STREQ("three", console->input.Text());
    EXPECT_EQ(console->input.editSlot, console->input.browseSlot);
    Press(kKeyDown);  // the slot after it is kept empty: no further
    EXPECT_STREQ("three", console->input.Text());
    EXPECT_EQ(console->input.editSlot, console->input.browseSlot);
}

TEST_F(ConKeys, OldHistoryIsOverwrittenAndUpNeverReachesTheInputLine) {
    for (int i = 0; i < 40; ++i) {
        TypeText("line" + std::to_string(i));
        Press(kKeyEnter);
    }
    std::vector<std::string> recalled;
    for (int i = 0; i < 40; ++i) {
        Press(kKeyUp);
        if (recalled.empty() || recalled.back() != console->input.Text()) recalled.emplace_back(console->input.Text());
    }
    // Forty lines were entered, but only the newest thirty come back, line39 down to line10.
    // Further Up presses stay on line10 and never wrap to the input line.
    EXPECT_EQ(30u, recalled.size());
    EXPECT_EQ("line39", recalled.front());
    EXPECT_EQ("line10", recalled.back());
}

TEST_F(ConKeys, PageKeysScrollTheOutput) {
    console->Print("old");
    console->Print("new");
    const uint32_t newest = console->ring.viewLine;
    Press(kKeyPageUp);
    // Here each page key moves the view by one line: PageUp shows one line older, and PageDown
    // returns to the newest.
    EXPECT_EQ(newest - 1, console->ring.viewLine);
    Press(kKeyPageDown);
    EXPECT_EQ(newest, console->ring.viewLine);
}

TEST_F(ConKeys, TabCompletesCommandNames) {
    AddRecordingCommand("condump");
    AddRecordingCommand("conclear");
    TypeText("conc");
    Press(kKeyTab);
    // "conc" matches only conclear, not condump, so Tab fills in the whole name and moves the
    // cursor to its end at 8.
    EXPECT_STREQ("conclear", console->input.Text());
    EXPECT_EQ(8u, console->input.cursor);
}

TEST_F(ConKeys, ToggleKeyClosesTheConsole) {
    toggle->Open();
    ASSERT_TRUE(console->open);
    EXPECT_EQ(handler.get(), input->ActiveHandler());
    Press(kKeyToggle);
    EXPECT_FALSE(console->open);
    // Closing clears the player's input lock byte and hands input back to the bind handler.
    EXPECT_EQ(player[kPlayerInputLockOffset], 0);
    EXPECT_EQ(&bindHandler, input->ActiveHandler());
}

TEST_F(ConKeys, WithoutAClipboardCtrlVTypesVAndShiftInsertNothing) {
    handler->OnKeyDown(kKeyLeftCtrl);
    Press(kKeyV);
    handler->OnKeyUp(kKeyLeftCtrl);
    handler->OnKeyDown(kKeyLeftShift);
    Press(kKeyInsert);
    Press(kKeyV);
    // Ctrl+V with no clipboard types a plain v, Shift+Insert adds nothing, and Shift+V types V.
    EXPECT_STREQ("vV", console->input.Text());
}

TEST_F(ConKeys, PasteInsertsTheFirstLineAtTheCursorAsTheConsoleCanShowIt) {
    FakeClipboard clipboard;
    handler->clipboard = &clipboard;
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"give knife", "<give knife>"},
        {"1.5\t-2\t3\r\nsecond line", "<1.5 -2 3>"},
        {"caf\xc3\xa9 \x01\x7f~", "<caf ~>"},
        {"\nnothing before the break", "<>"},
        {"", "<>"},
    };
    // Each paste lands between < and >. Tabs become spaces, text stops at the first line break,
    // and bytes the console cannot show are dropped: the two bytes of the accented letter and the
    // control bytes.
    for (const auto& c : cases) {
        console->SetInputLine("<>");
        console->SetCursorPos(1);
        clipboard.text = c.text;
        handler->OnKeyDown(kKeyRightCtrl);
        Press(kKeyV);
        handler->OnKeyUp(kKeyRightCtrl);
        EXPECT_STREQ(c.line, console->input.Text()) << c.text;
    }
    console->SetInputLine("");
    clipboard.text = std::string(300, 'p');
    handler->OnKeyDown(kKeyLeftShift);
    Press(kKeyInsert);
    // 300 characters are cut to kMaxInputLength, and the cursor ends after the last one.
    EXPECT_EQ(std::string(CConsole::kMaxInputLength, 'p'), console->input.Text());
    EXPECT_EQ(CConsole::kMaxInputLength, console->input.cursor);
    // Insert alone, or V once Ctrl is up, pastes nothing.
    handler->OnKeyUp(kKeyLeftShift);
    console->SetInputLine("");
    const int reads = clipboard.reads;
    Press(kKeyInsert);
    Press(kKeyV);
    EXPECT_STREQ("v", console->input.Text());
    // The unchanged read count shows that neither key touched the clipboard.
    EXPECT_EQ(reads, clipboard.reads);
}

// Answers from a table, and notes the modifiers it was asked with.
class FakeLayout final : public IKeyboardLayout {
public:
    // Records the key and its held modifiers before answering, so the test can check which
    // modifiers reach the layout.
    std::string Characters(uint32_t key, const HeldModifiers& held) override {
        asked.push_back(std::to_string(key) + (held.shift ? " shift" : "") + (held.ctrl ? " ctrl" : "") +
                        (held.alt ? " alt" : "") + (held.altGr ? " altgr" : ""));
        switch (key) {
        case 0x15: return held.shift ? "Z" : "z";    // a German y key
        case 0x10: return held.altGr ? "@" : "q";
        case 0x0D: return "";                       // a dead accent
        case 0x12: return "\xc3\xa9";               // composed with it: not in the console's set
        case 0x2D: return "`x";                     // an accent that does not compose comes first
        default: return "";
        }
    }
    std::vector<std::string> asked;
};

TEST_F(ConKeys, WithALayoutTheMainKeysTypeByItAndTheKeypadByTheTable) {
    FakeLayout layout;
    handler->layout = &layout;
    Press(0x15);
    handler->OnKeyDown(kKeyLeftShift);
    Press(0x15);
    handler->OnKeyUp(kKeyLeftShift);
    handler->OnKeyDown(kKeyRightAlt);
    Press(0x10);
    handler->OnKeyUp(kKeyRightAlt);
    Press(0x0D);
    Press(0x12);
    Press(0x2D);
    Press(0x4F);  // keypad 1
    handler->OnKeyDown(kKeyLeftCtrl);
    handler->OnKeyDown(kKeyLeftAlt);
    Press(0x10);
    EXPECT_STREQ("zZ@`x1q", console->input.Text());
    // Keypad 1 never reaches the layout, since 79 is missing from asked. Right Alt arrives as
    // altGr, the dead accent and the composed letter add nothing, and "`x" is typed whole. Left
    // Ctrl with left Alt is passed on as ctrl and alt and still types q.
    EXPECT_EQ((std::vector<std::string>{"21", "21 shift", "16 altgr", "13", "18", "45", "16 ctrl alt"}), layout.asked);
}

TEST_F(ConKeys, AnyKeyInAnyOrderIsSafe) {
    uint32_t seed = 7;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Bits 8 to 15 pick a key code from 0 to 255 and bit 16 picks down or up. The skipped keys
        // would run, complete or close the line.
        const uint32_t key = (seed >> 8) & 0xFF;
        if (key == kKeyToggle || key == kKeyEnter || key == kKeyKeypadEnter || key == kKeyTab) continue;
        if (seed & 0x10000) handler->OnKeyDown(key);
        else handler->OnKeyUp(key);
        ASSERT_LE(std::strlen(console->input.Text()), 255u);
        ASSERT_LE(console->input.cursor, std::strlen(console->input.Text()));
        ASSERT_EQ(console->input.cursor, console->input.inputScroll + console->input.cursorColumn);
    }
}

}  // namespace
