/*
 * Checks ConsoleLog, which hears each printed line from the console's ring through lineObserver
 * and writes it to a file. Lines are stored whole, with colour codes stripped and CRLF endings.
 * The same lines pass on to a second PrintedLines listener with plain "\n" endings. Past a size
 * limit, the file is moved to OldName's path and writing starts again. Paths that are no regular
 * file are refused, and OldName places ".old" before the last extension.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kernel/console/console_log.h"
#include "kernel/console/printed_lines.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/write_file.h"

namespace {

class ConsoleLogTest : public ::testing::Test {
protected:
    // A log of path on a console of the initial width, which others hear too.
    void OpenLog(const std::string& path, int64_t limit) {
        // The third argument is a second listener that is handed every line too; the refusal test
        // below passes none.
        log = std::make_unique<ConsoleLog>(path, limit, &others);
        ASSERT_TRUE(log->Open());
        // The observer is hooked up only once Open has succeeded, so the ring never reports lines
        // to an unopened log.
        console->ring.lineObserver = log.get();
    }

    ScratchFolder folder{"console-log-test"};
    std::unique_ptr<CConsole> console{CConsole::Create()};
    PrintedLines others{false};
    std::unique_ptr<ConsoleLog> log;
};

TEST_F(ConsoleLogTest, WritesPrintedLinesWholeWithoutColoursAndWithCrLf) {
    const std::string path = folder.Path("console.log");
    OpenLog(path, 1 << 20);
    // A tilde and the character after it are colour codes and never reach the file.
    console->Print("~1red ~2green");
    EXPECT_EQ("red green\r\n", ReadFile(path));
    // Wrapped over three ring lines of 40 cells, but one printed line.
    const std::string longLine = std::string(50, 'a') + " " + std::string(50, 'b');
    console->Print("%s", longLine.c_str());
    EXPECT_EQ("red green\r\n" + longLine + "\r\n", ReadFile(path));
    // The second listener gets the same lines, ending in "\n" rather than CRLF.
    EXPECT_EQ("red green\n" + longLine + "\n", others.TakeCompletedLines());
}

TEST_F(ConsoleLogTest, PastItsLimitTheLogIsMovedAsideOnceAndTheNewestLinesAreKept) {
    const std::string path = folder.Path("console.log"), old = folder.Path("console.old.log");
    // Whatever the old file held before this run is replaced by the first move aside.
    WriteFile(old, "from an older run\n");
    OpenLog(path, 30);
    std::string all;
    // Each "line N" with CRLF is 8 bytes, so ten lines make 80 bytes against a limit of 30.
    for (int line = 0; line < 10; ++line) {
        console->Print("line %d", line);
        all += "line " + std::to_string(line) + "\r\n";
    }
    // Two files, the newest lines whole in them: at least the limit's worth.
    const std::string kept = ReadFile(old) + ReadFile(path);
    ASSERT_GE(kept.size(), 30u);
    ASSERT_LE(kept.size(), all.size());
    // Together the two files hold a suffix of everything printed, so no line is split or lost in
    // the middle.
    EXPECT_EQ(all.substr(all.size() - kept.size()), kept);
    // The current file may go over the limit by one line, 8 bytes here, before it is moved aside.
    EXPECT_LE(ReadFile(path).size(), 30u + 8u);
    EXPECT_EQ(std::string::npos, kept.find("older run"));

    // A log already over its limit is moved aside when it is opened.
    log.reset();
    const std::string before = ReadFile(path);
    WriteFile(path, before + std::string(40, 'x'));
    OpenLog(path, 30);
    console->Print("after");
    EXPECT_EQ("after\r\n", ReadFile(path));
    // The move on opening replaces the old file with the whole over-limit log.
    EXPECT_EQ(before + std::string(40, 'x'), ReadFile(old));
}

TEST_F(ConsoleLogTest, RefusesWhatIsNoRegularFile) {
    // Every kind of path that NoRegularFiles yields must be refused.
    for (const std::string& path : NoRegularFiles(folder.path)) {
        ConsoleLog refused(path, 1 << 20, nullptr);
        EXPECT_FALSE(refused.Open()) << path;
    }
}

TEST(ConsoleLogName, TheOldLogKeepsTheExtension) {
    const struct {
        const char* name;
        const char* old;
    } cases[] = {
        {"quorvel-console.log", "quorvel-console.old.log"},
        {"console", "console.old"},
        {".log", ".log.old"},
        {"logs.d/console", "logs.d/console.old"},
        {"C:\\logs.d\\console.txt", "C:\\logs.d\\console.old.txt"},
    };
    // Rules the cases show: ".old" goes before the last extension; a name with no extension, or
    // one that is only ".log", gets ".old" appended; dots in a directory name such as "logs.d" do
    // not count; backslash separators count like slashes.
    for (const auto& c : cases) EXPECT_EQ(c.old, ConsoleLog::OldName(c.name)) << c.name;
}

}  // namespace
