/*
 * Checks LoadHistory and SaveHistory, which move the console's typed-line history between a text
 * file and the ConsoleInput slot ring. Recalled reads the ring the way Up recalls it, walking back
 * from editSlot until it meets an empty slot. Loading keeps only the newest lines that fit, with
 * characters that cannot be typed dropped, and leaves the edited line empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "kernel/console/input_history.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/write_file.h"

namespace {

class InputHistoryTest : public ::testing::Test {
protected:
    // What Up recalls, newest first, until it stops.
    static std::vector<std::string> Recalled(const ConsoleInput& input) {
        std::vector<std::string> lines;
        // The walk starts at age 1 because editSlot holds the line being edited, so at most
        // kSlotCount - 1 lines can be recalled.
        for (uint32_t age = 1; age < ConsoleInput::kSlotCount; ++age) {
            const char* line = input.inputSlots[(input.editSlot - age) % ConsoleInput::kSlotCount];
            // An empty slot ends the history.
            if (line[0] == '\0') break;
            lines.push_back(line);
        }
        return lines;
    }

    ScratchFolder folder{"input-history-test"};
    uint32_t lineWidth = 80;
    // This relies on lineWidth being declared above, so that it is initialised before input reads
    // it.
    ConsoleInput input{lineWidth};
};

TEST_F(InputHistoryTest, SavedLinesComeBackInTheirOrder) {
    const std::string path = folder.Path("history.txt");
    // Both CRLF and LF end a line, an empty line is skipped, and a last line with no line end is
    // still read.
    WriteFile(path, "echo one\r\n\nbind F1 \"echo two\"\nlast without a line end");
    ASSERT_TRUE(LoadHistory(input, path));
    EXPECT_EQ((std::vector<std::string>{"last without a line end", "bind F1 \"echo two\"", "echo one"}),
              Recalled(input));
    EXPECT_STREQ("", input.Text());

    ASSERT_TRUE(SaveHistory(input, path));
    // Saving writes the lines oldest first, each ending in "\n".
    EXPECT_EQ("echo one\nbind F1 \"echo two\"\nlast without a line end\n", ReadTextFile(path));
}

TEST_F(InputHistoryTest, TheRingKeepsTheNewestLinesAndOnlyWhatCanBeTyped) {
    const std::string path = folder.Path("history.txt");
    std::string text;
    for (int line = 0; line < 40; ++line) text += "echo " + std::to_string(line) + "\n";
    // The tab, the control byte and the byte above 127 are dropped, and the 300 x's are cut to
    // kMaxLength.
    text += "tab\there\x01\xe9!\n" + std::string(300, 'x') + "\n";
    WriteFile(path, text);
    ASSERT_TRUE(LoadHistory(input, path));
    const std::vector<std::string> recalled = Recalled(input);
    ASSERT_EQ(ConsoleInput::kSlotCount - 1, recalled.size());
    EXPECT_EQ(std::string(ConsoleInput::kMaxLength, 'x'), recalled[0]);
    EXPECT_EQ("tabhere!", recalled[1]);
    // 42 lines are read. The newest 31 are the x line, the tab line and "echo 39" down to "echo
    // 11", which matches the kSlotCount - 1 asserted above.
    EXPECT_EQ("echo 11", recalled.back());
}

TEST_F(InputHistoryTest, AMissingFileIsAnEmptyHistoryAndNothingElseIsRead) {
    // A file that does not exist counts as an empty history, not as a failure.
    EXPECT_TRUE(LoadHistory(input, folder.Path("none.txt")));
    EXPECT_TRUE(Recalled(input).empty());
    for (const std::string& path : NoRegularFiles(folder.path)) {
        EXPECT_FALSE(LoadHistory(input, path)) << path;
        // Neither reading nor writing goes through a path that is not a regular file.
        EXPECT_FALSE(SaveHistory(input, path)) << path;
    }
}

}  // namespace
