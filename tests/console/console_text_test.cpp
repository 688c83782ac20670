#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kernel/console/console.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/ring_text.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/write_file.h"

namespace {

class TextRing : public ::testing::Test {
protected:
    TextRing() : console(CConsole::Create()) {}

    // Lays the console out at `cells` per line, as the renderer does.
    void SetWidth(uint32_t cellsPerLine) {
        console->RewrapBuffer(cellsPerLine);
    }

    // Text of the line `age` lines before the current one, up to its first
    // empty or line-end cell.
    std::string Line(uint32_t age) const { return RingLine(*console, console->ring.writeLine - age); }

    // The newest `count` lines, oldest first.
    std::vector<std::string> Newest(uint32_t count) const {
        std::vector<std::string> lines;
        for (uint32_t age = count; age >= 1; --age) lines.push_back(Line(age));
        return lines;
    }

    // Column of the line-end cell of the line `age` lines back, or -1.
    int LineEndColumn(uint32_t age) const {
        for (uint32_t column = 0; column < console->ring.lineWidth; ++column)
            if (console->ring.CellAt(console->ring.writeLine - age, column) == 0x000A) return static_cast<int>(column);
        return -1;
    }

    std::unique_ptr<CConsole> console;
};

TEST_F(TextRing, StartsInTheInitialGeometry) {
    EXPECT_EQ(40u, console->ring.lineWidth);
    EXPECT_EQ(819u, console->ring.lineCount);
    EXPECT_EQ(819u, console->ring.writeLine);
    EXPECT_EQ(818u, console->ring.viewLine);
    EXPECT_FALSE(console->open);
}

TEST_F(TextRing, EveryPrintEndsALine) {
    SetWidth(80);
    console->Print("a\nb");
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Newest(2));
    EXPECT_EQ(1, LineEndColumn(2));
    EXPECT_EQ(1, LineEndColumn(1));
    console->Print("c\n");
    EXPECT_EQ((std::vector<std::string>{"c", ""}), Newest(2));
    EXPECT_EQ(0, LineEndColumn(1));
    console->Print("%s", "");
    EXPECT_EQ(0, LineEndColumn(1));
    EXPECT_EQ(console->ring.writeLine - 1, console->ring.viewLine);
}

struct WrapCase {
    std::string text;
    std::vector<std::string> lines;  // oldest first
};

TEST_F(TextRing, WrapsAtTheLineWidth) {
    const std::string word79(79, 'x');
    const WrapCase cases[] = {
        // 79 characters fill a line; the line end lands on the next line.
        {word79, {word79, ""}},
        {std::string(200, 'y'), {std::string(79, 'y'), std::string(79, 'y'), std::string(42, 'y')}},
        // A space at column 76 followed by 5 letters breaks after the space...
        {std::string(76, 'a') + " bcdef", {std::string(76, 'a') + " ", "bcdef"}},
        // ...followed by 2 letters the word fits and ends the line at column 78.
        {std::string(76, 'a') + " bc", {std::string(76, 'a') + " bc", ""}},
    };
    SetWidth(80);
    for (const WrapCase& c : cases) {
        console->Print("%s", c.text.c_str());
        EXPECT_EQ(c.lines, Newest(static_cast<uint32_t>(c.lines.size()))) << c.text;
    }
}

TEST_F(TextRing, ColourCodesApplyToTheRestOfTheCall) {
    SetWidth(80);
    console->Print("~rred ~ggreen");
    const uint32_t line = console->ring.writeLine - 1;
    EXPECT_EQ('r' << 8 | 'r', console->ring.CellAt(line, 0));
    EXPECT_EQ('r' << 8 | ' ', console->ring.CellAt(line, 3));
    EXPECT_EQ('g' << 8 | 'g', console->ring.CellAt(line, 4));
    EXPECT_EQ(0x000A, console->ring.CellAt(line, 9));

    console->Print("ab~");
    EXPECT_EQ("ab", Line(1));
    EXPECT_EQ(2, LineEndColumn(1));

    console->Print("~~x\n~by");
    EXPECT_EQ('~' << 8 | 'x', console->ring.CellAt(console->ring.writeLine - 2, 0));
    EXPECT_EQ('b' << 8 | 'y', console->ring.CellAt(console->ring.writeLine - 1, 0));
    console->Print("plain");
    EXPECT_EQ('p', console->ring.CellAt(console->ring.writeLine - 1, 0));
}

TEST(ColourOfCode, MapsTheSixCodesAndDefaultsToWhite) {
    const std::pair<uint8_t, uint32_t> cases[] = {
        {'b', 0xFF0000FF}, {'g', 0xFF00FF00}, {'o', 0xFFFF8000}, {'p', 0xFFFF00FF}, {'r', 0xFFFF0000},
        {'y', 0xFFFFFF00}, {0, 0xFFFFFFFF}, {'R', 0xFFFFFFFF}, {'~', 0xFFFFFFFF}, {0xFF, 0xFFFFFFFF},
    };
    for (const auto& c : cases) EXPECT_EQ(c.second, CConsole::ColourOfCode(c.first)) << c.first;
}

TEST_F(TextRing, ScrollingStopsAtBothEnds) {
    SetWidth(80);
    console->Print("one");
    console->Print("two");
    const uint32_t newest = console->ring.viewLine;
    console->ring.ScrollView(+1);
    EXPECT_EQ(newest, console->ring.viewLine);
    console->ring.ScrollView(-1);
    EXPECT_EQ(newest - 1, console->ring.viewLine);
    console->ring.ScrollView(-1);
    EXPECT_EQ(newest - 1, console->ring.viewLine);  // nothing older was ever written
    console->Print("three");
    EXPECT_EQ(console->ring.writeLine - 1, console->ring.viewLine);
}

TEST_F(TextRing, OldLinesAreOverwrittenAndScrollbackStopsAtTheOldestKept) {
    SetWidth(128);
    const uint32_t lineCount = console->ring.lineCount;
    ASSERT_EQ(1024u, lineCount);
    for (uint32_t i = 0; i < lineCount + 10; ++i) console->Print("line %u", i);
    EXPECT_EQ("line " + std::to_string(lineCount + 9), Line(1));
    EXPECT_EQ("line 11", Line(lineCount - 1));
    uint32_t steps = 0;
    for (uint32_t previous = ~0u; previous != console->ring.viewLine; ++steps) {
        previous = console->ring.viewLine;
        console->ring.ScrollView(-1);
    }
    EXPECT_EQ(lineCount - 1, steps);
}

// 2^32 is no multiple of the first geometry's 819 lines: at the counter's
// wrap the next line is not the ring's next row.
TEST_F(TextRing, LinesPrintedAcrossTheCountersWrapAreStoredWhereTheyAreRead) {
    console->ring.writeLine = UINT32_MAX - 1;
    console->ring.viewLine = UINT32_MAX - 2;
    console->Print("one\ntwo\nthree\nfour");
    EXPECT_EQ(2u, console->ring.writeLine);
    EXPECT_EQ((std::vector<std::string>{"one", "two", "three", "four"}), Newest(4));
}

TEST_F(TextRing, ClearEmptiesTheRingButNotTheInput) {
    console->Print("text");
    console->SetInputLine("typed");
    console->ring.ClearBuffer();
    EXPECT_EQ(console->ring.lineCount, console->ring.writeLine);
    EXPECT_EQ(console->ring.lineCount, console->ring.viewLine);
    console->ring.ScrollView(-1);
    EXPECT_EQ(console->ring.lineCount, console->ring.viewLine);
    EXPECT_STREQ("typed", console->input.Text());
    console->Print("only");
    EXPECT_EQ("only", Line(1));
    EXPECT_EQ("", Line(2));
}

TEST_F(TextRing, PrintRefusesTextsOf131070CharactersOrMore) {
    const std::string huge(CConsole::kMaxPrintLength, 'h');
    const uint32_t before = console->ring.writeLine;
    EXPECT_EQ(CMDERR_STRING_TOO_LONG, console->Print("%s", huge.c_str()));
    EXPECT_EQ(before, console->ring.writeLine);
    EXPECT_EQ(CMDERR_NONE, console->Print("%s", huge.substr(1).c_str()));
}

TEST_F(TextRing, TextsOnEitherSideOfTheStackBufferArePrintedWhole) {
    SetWidth(256);
    // Around the length up to which Print formats on the stack, and far past
    // it; the values after the text show that the arguments are read whole
    // again when the text is formatted a second time.
    for (uint32_t length : {CConsole::kShortPrintLength - 1, CConsole::kShortPrintLength,
                            CConsole::kShortPrintLength + 1, CConsole::kShortPrintLength * 5}) {
        std::string text;
        for (uint32_t i = 0; i + 9 < length; ++i) text += static_cast<char>('a' + i % 26);
        const uint32_t before = console->ring.writeLine;
        ASSERT_EQ(CMDERR_NONE, console->Print("%s|%d|%s", text.c_str(), 1234, "end"));
        EXPECT_EQ(std::vector<std::string>{text + "|1234|end"}, PrintedSince(*console, before)) << length;
    }
}

// Text printed with "%s" is written as it stands, not formatted: it must
// land in the ring cell for cell as the formatted path puts it.
TEST_F(TextRing, PlainTextStoresWhatFormattedTextStores) {
    const std::string texts[] = {"~gsaved ~wposition 12 at (1234.50, 20.25) in the harbour, facing north.",
                                 "words that wrap at the end of the line because the line is short",
                                 std::string(100, 'x') + " tail", "a  b   c\n~rred\nlast ~", "~", " ", ""};
    std::unique_ptr<CConsole> formatted(CConsole::Create());
    for (uint32_t width : {40u, 41u, 80u}) {
        SetWidth(width);
        formatted->RewrapBuffer(width);
        for (const std::string& text : texts) {
            ASSERT_EQ(CMDERR_NONE, console->Print("%s", text.c_str()));
            ASSERT_EQ(CMDERR_NONE, formatted->Print("%s%s", text.c_str(), ""));
        }
        for (uint32_t line = 0; line < console->ring.lineCount; ++line)
            for (uint32_t column = 0; column < width; ++column)
                ASSERT_EQ(formatted->ring.CellAt(line, column), console->ring.CellAt(line, column)) << width << " " << line;
    }
}

TEST_F(TextRing, AnyTextIsStoredWithinTheRing) {
    // Under AddressSanitizer a write outside the ring would abort; everywhere
    // the ring must keep its shape: the current line empty, every line's
    // last cell empty, the view on the newest line.
    std::string high;
    for (int i = 0; i < 5000; ++i) high += static_cast<char>(128 + i % 128);
    const std::string texts[] = {std::string(5000, '~'), std::string(5000, '\n'), std::string(5000, ' '), high,
                                 std::string(CConsole::kMaxPrintLength - 1, 'w')};
    for (uint32_t width : {40u, 41u, 80u, 256u}) {
        SetWidth(width);
        for (const std::string& text : texts) {
            console->Print("%s", text.c_str());
            ASSERT_EQ(console->ring.writeLine - 1, console->ring.viewLine);
            for (uint32_t column = 0; column < width; ++column)
                ASSERT_EQ(0, console->ring.CellAt(console->ring.writeLine, column)) << width;
            for (uint32_t line = 0; line < console->ring.lineCount; ++line)
                ASSERT_EQ(0, console->ring.CellAt(line, width - 1)) << width << " line " << line;
        }
    }
}

// --- re-wrapping ---

TEST_F(TextRing, FirstLayoutKeepsTextPrintedBeforeIt) {
    for (uint32_t width : {40u, 128u}) {
        std::unique_ptr<CConsole> fresh(CConsole::Create());
        fresh->Print(" ** Quorvel v1.0 **");
        fresh->Print("autoexec line");
        fresh->RewrapBuffer(width);
        EXPECT_EQ(width, fresh->ring.lineWidth);
        EXPECT_EQ(ConsoleText::kCellCount / width, fresh->ring.lineCount);
        console.swap(fresh);
        EXPECT_EQ((std::vector<std::string>{" ** Quorvel v1.0 **", "autoexec line"}), Newest(2)) << width;
        EXPECT_EQ(console->ring.writeLine - 1, console->ring.viewLine);
    }
}

TEST_F(TextRing, RewrapJoinsAndRewrapsWithColours) {
    SetWidth(40);
    console->Print("~gThe quick brown fox jumps over the lazy dog and keeps running far away");
    console->Print("second");
    EXPECT_EQ(3u, console->ring.writeLine - console->ring.lineCount);  // wrapped over two lines
    const std::vector<std::string> narrow = Newest(3);
    SetWidth(128);
    EXPECT_EQ((std::vector<std::string>{"The quick brown fox jumps over the lazy dog and keeps running far away", "second"}),
              Newest(2));
    EXPECT_EQ('g' << 8 | 'T', console->ring.CellAt(console->ring.writeLine - 2, 0));
    EXPECT_EQ(0x000A, console->ring.CellAt(console->ring.writeLine - 1, 6));
    SetWidth(40);
    EXPECT_EQ(narrow, Newest(3));
    EXPECT_EQ((std::vector<std::string>{"The quick brown fox jumps over the lazy", " dog and keeps running far away", "second"}),
              narrow);
}

TEST_F(TextRing, SameWidthAndCountLeavesTheRingAlone) {
    SetWidth(100);
    console->Print("kept");
    const uint32_t writeLine = console->ring.writeLine;
    SetWidth(100);
    EXPECT_EQ(writeLine, console->ring.writeLine);
    EXPECT_EQ("kept", Line(1));
}

// --- dump ---

class Dump : public TextRing {
protected:
    ~Dump() override { std::remove(path.c_str()); }

    std::string Contents() const { return ReadFile(path); }

    const std::string path = ::testing::TempDir() + "condump.txt";
};

TEST_F(Dump, WritesKeptLinesWithCrLfAndNoColours) {
    std::remove(path.c_str());
    console->DumpToFile(path.c_str());
    EXPECT_TRUE(std::ifstream(path).good());  // made, though empty
    EXPECT_EQ("", Contents());
    SetWidth(40);
    console->Print("~rred~g and a line long enough to wrap on a forty cell console");
    console->Print("two\nlines");
    console->DumpToFile(path.c_str());
    const std::string once = "red and a line long enough to wrap on a forty cell console\r\ntwo\r\nlines\r\n";
    EXPECT_EQ(once, Contents());
    console->DumpToFile(path.c_str());
    EXPECT_EQ(once + once, Contents());
}

TEST_F(Dump, UnwritablePathIsReported) {
    SetWidth(80);
    console->DumpToFile("no-such-directory/sub/dump.txt");
    EXPECT_EQ("Unable to open no-such-directory/sub/dump.txt!", Line(1));
}

#if !defined(_WIN32)
// A disk that fills up in the middle of a dump: the file is cut back to what
// it held, and the dump is not claimed as written.
TEST_F(Dump, AWriteThatFailsIsTakenBackAndReported) {
    WriteFile(path, "old\r\n");
    SetWidth(80);
    for (int line = 0; line < 20; ++line) console->Print("a line long enough to reach the limit soon");
    {
        const FileSizeLimit limit(64);
        console->DumpToFile(path.c_str());
    }
    EXPECT_EQ("old\r\n", Contents());
    EXPECT_EQ("Unable to write " + path + "!", Line(1));
}
#endif

// Writing to a pipe or a device may block the game, or go nowhere.
TEST_F(Dump, OnlyARegularFileIsWritten) {
    SetWidth(80);
    console->Print("kept");
    const ScratchFolder folder("condump");
    for (const std::string& path : NoRegularFiles(folder.path)) {
        console->DumpToFile(path.c_str());
        EXPECT_EQ("Unable to open " + path + "!", Line(1));
    }
}

}  // namespace

namespace {

// What a crash report ends with: the newest lines as they read, never the
// lines the ring has not written yet.
TEST_F(TextRing, LastLinesAreTheNewestCompletedLinesWithoutColourCodes) {
    EXPECT_EQ("", console->ring.LastLines(20));
    console->Print("one");
    console->Print("~2two");
    console->Print("%s", "");
    console->Print("three");
    EXPECT_EQ("one\ntwo\n\nthree\n", console->ring.LastLines(20));
    EXPECT_EQ("\nthree\n", console->ring.LastLines(2));
    EXPECT_EQ("", console->ring.LastLines(0));
    for (int line = 0; line < 2000; ++line) console->Print("line %d", line);
    EXPECT_EQ("line 1998\nline 1999\n", console->ring.LastLines(2));
}

}  // namespace
