/*
 * Tests text::CompleteFileName by typing into the console and pressing Tab. The fixture makes a
 * directory holding autoexec.cfg, autumn.cfg, binds.cfg and cfg/keys.cfg, and makes it the current
 * directory. It registers exec with a completer for its first argument. Tab reads the printed
 * lines back from the ring: "Files:", the entries, then a match count. The tests compare those
 * lines and the rewritten input line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/directory_listing.h"
#include "platform/regular_file.h"
#include "tests/support/console_fixture.h"
#include "text/file_name_completion.h"

namespace {

namespace fs = std::filesystem;

// Completers get no context: the command system and console of the running
// test. The kernel's and the plugin's completers are this one line.
CmdSystem* completingSystem = nullptr;
// The completer receives only an argument index, so these globals hold the running test's system
// and console. The fixture constructor sets them before registering exec.
IConsole* completingConsole = nullptr;
void CompleteFileName(int32_t argumentIndex) {
    // Any argument other than the first returns without printing, which is why "exec a b" prints
    // nothing.
    if (argumentIndex != 0) return;
    text::CompleteFileName(*completingConsole, completingSystem->GetArg(0, CVAR_STRING).asString);
}

// Runs each test inside a directory of its own, as the game's current directory.
class FileNames : public ConsoleFixture {
protected:
    // previous is taken before the directory changes so that the destructor can restore it.
    // remove_all clears what an earlier run left behind.
    FileNames() : previous(fs::current_path()), directory(fs::path(::testing::TempDir()) / "quorvel-files") {
        fs::remove_all(directory);
        fs::create_directories(directory / "cfg");
        for (const char* name : {"autoexec.cfg", "autumn.cfg", "binds.cfg", "cfg/keys.cfg"}) Touch(name);
        // The directory changes only after the files exist, and completion lists names relative to
        // it.
        fs::current_path(directory);
        completingSystem = system.get();
        completingConsole = console.get();
        EXPECT_EQ(CMDERR_NONE, system->RegisterCommand("exec", OWNER_KERNEL, &RecordCall, nullptr,
                                                       &CompleteFileName, 0));
    }

    ~FileNames() override {
        // The old directory is restored first, so the directory being removed is no longer the
        // current one.
        fs::current_path(previous);
        fs::remove_all(directory);
    }

    void Touch(const std::string& name) { std::ofstream(directory / name) << "echo\n"; }

    // Types line, presses Tab, and returns what was printed, entries sorted:
    // the system decides their order.
    std::vector<std::string> Tab(const std::string& line) {
        console->ClearInputLine();
        // The ring position is taken before typing, so only lines printed by this Tab are read.
        const uint32_t firstNew = console->ring.writeLine;
        TypeText(line);
        Press(kKeyTab);
        std::vector<std::string> printed = PrintedSince(*console, firstNew);
        // "Files:" and the count line stay in place and only the entries between them are sorted.
        // With 2 lines or fewer, such as "Files:" and " 0 match(es)", there is nothing to sort.
        if (printed.size() > 2) std::sort(printed.begin() + 1, printed.end() - 1);
        return printed;
    }

    const fs::path previous;
    const fs::path directory;
};

TEST_F(FileNames, CompletesSeveralMatchesToTheirCommonBeginning) {
    EXPECT_EQ((std::vector<std::string>{"Files:", "  \"autoexec.cfg\"", "  \"autumn.cfg\"", " 2 match(es)"}),
              Tab("exec au"));
    // "aut" is all that autoexec.cfg and autumn.cfg share. The cursor at 10 sits just after the
    // closing quote of exec "aut".
    EXPECT_STREQ("exec \"aut\"", console->input.Text());
    EXPECT_EQ(10u, console->input.cursor);
}

TEST_F(FileNames, CompletesAUniqueMatchWithBothQuotes) {
    // Lowercase b would also match binds.cfg. The uppercase B matches it too, and the completed
    // line takes the file's own spelling.
    Tab("exec B");
    EXPECT_STREQ("exec \"binds.cfg\"", console->input.Text());
}

TEST_F(FileNames, ListsEverythingWithoutAnArgument) {
    const std::vector<std::string> printed = Tab("exec ");
    // The count of 6 covers the current directory, its parent, cfg and the three files, and the
    // empty argument still gets both quotes.
    EXPECT_EQ(" 6 match(es)", printed.back());  // ".", "..", "cfg" and three files
    EXPECT_STREQ("exec \"\"", console->input.Text());
}

TEST_F(FileNames, ADirectoryPartStaysOpen) {
    // A directory part ending in a separator keeps the quote open, so the path can be typed on.
    EXPECT_EQ((std::vector<std::string>{"Files:", "  \"cfg\\.\"", "  \"cfg\\..\"", "  \"cfg\\keys.cfg\"", " 3 match(es)"}),
              Tab("exec cfg\\"));
    EXPECT_STREQ("exec \"cfg\\", console->input.Text());
}

TEST_F(FileNames, CompletesWithTheSeparatorTyped) {
    // Skipped where '/' is not a separator.
    if (!platform::IsPathSeparator('/')) GTEST_SKIP() << "directories are separated by backslashes only here";
    fs::create_directories(directory / "cfg" / "sub");
    Touch("cfg/sub/one.cfg");
    const struct {
        const char* line;
        std::vector<std::string> printed;
        const char* completed;
    } cases[] = {
        {"exec cfg/", {"Files:", "  \"cfg/.\"", "  \"cfg/..\"", "  \"cfg/keys.cfg\"", "  \"cfg/sub\"", " 4 match(es)"},
         "exec \"cfg/"},
        {"exec cfg/k", {"Files:", "  \"cfg/keys.cfg\"", " 1 match(es)"}, "exec \"cfg/keys.cfg\""},
        {"exec cfg/sub/", {"Files:", "  \"cfg/sub/.\"", "  \"cfg/sub/..\"", "  \"cfg/sub/one.cfg\"", " 3 match(es)"},
         "exec \"cfg/sub/"},
        {"exec cfg\\sub/o", {"Files:", "  \"cfg\\sub/one.cfg\"", " 1 match(es)"}, "exec \"cfg\\sub/one.cfg\""},
        {"exec cfg/sub\\o", {"Files:", "  \"cfg/sub\\one.cfg\"", " 1 match(es)"}, "exec \"cfg/sub\\one.cfg\""},
    };
    // Each listing and completion keeps the separators exactly as typed, mixed ones included.
    for (const auto& c : cases) {
        EXPECT_EQ(c.printed, Tab(c.line)) << c.line;
        EXPECT_STREQ(c.completed, console->input.Text()) << c.line;
    }
    // What slashes completed opens here.
    EXPECT_TRUE(platform::IsRegularFile("cfg/sub/one.cfg"));
}

TEST_F(FileNames, NoMatchLeavesTheLine) {
    EXPECT_EQ((std::vector<std::string>{"Files:", " 0 match(es)"}), Tab("exec zz"));
    EXPECT_STREQ("exec zz", console->input.Text());
}

TEST_F(FileNames, OnlyTheFirstArgumentIsCompleted) {
    EXPECT_TRUE(Tab("exec a b").empty());
    EXPECT_STREQ("exec a b", console->input.Text());
}

TEST_F(FileNames, OverlongPathsAreReportedNotCompleted) {
    // With the directory part and two quotes, 251 characters reach 256; 239
    // do not, and the completed line stays within 255 characters.
    const std::string fits(239, 'n');
    const std::string tooLong(251, 'n');
    // Both files sit in cfg, so every listed entry carries the "cfg\" directory part.
    Touch("cfg/" + fits);
    Touch("cfg/" + tooLong);
    // Skipped when the file system does not create the long file.
    if (!fs::exists(directory / "cfg" / tooLong)) GTEST_SKIP() << "the file system refuses a path this long";
    // The long name is reported as "Path too long!" yet still counted among the 2 matches. The
    // line completes to the name that fits.
    EXPECT_EQ((std::vector<std::string>{"Files:", "  \"cfg\\" + fits + "\"", "Path too long!", " 2 match(es)"}),
              Tab("exec cfg\\n"));
    EXPECT_EQ("exec \"cfg\\" + fits + "\"", std::string(console->input.Text()));
}

}  // namespace
