/*
 * Writes cfg scripts to the test temp folder, runs them with CmdSystem::ExecFile, and checks which
 * lines run, which are skipped or reported, and how nested scripts are bounded by depth and by a
 * total per top-level line. Script adds file writing and cleanup to the fixture. ScriptTree adds
 * an exec command with a fuse so recursive script trees can be built. Expectations compare the
 * recorded echo arguments in calls and the messages in printed.lines.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/regular_file.h"
#include "tests/support/cmd_system_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/non_regular_files.h"

namespace {

class Script : public CmdSystemTest {
protected:
    // A path written twice is removed twice, and the second removal simply fails.
    ~Script() override {
        for (const std::string& path : written) std::remove(path.c_str());
    }

    // Writes a script in binary mode, so line ends are exactly as given.
    std::string Write(const std::string& name, const std::string& content) {
        const std::string path = ::testing::TempDir() + name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(nullptr, file);
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
        written.push_back(path);
        return path;
    }

    std::vector<std::string> written;
};

// Only a ';' at the very start of a line makes a comment, CRLF endings are stripped, and a final
// line without a newline still runs. A mid-line ';' is an ordinary argument. "//" and a leading
// space make the name unknown, and such lines are reported with the whole line in parentheses.
TEST_F(Script, RunsLinesInOrderSkippingCommentsAndEmptyLines) {
    AddRecordingCommand("echo");
    CvarValue* alpha = AddCvar("con_alpha", CVAR_INT, CvarFromInt(0));
    const std::string path = Write("order.cfg",
                                   "; a comment\n"
                                   "\n"
                                   "echo one\n"
                                   "con_alpha 128\r\n"
                                   "\r\n"
                                   "echo two ; not a separator\n"
                                   "// not a comment\n"
                                   " echo indented\n"
                                   "echo last");
    EXPECT_EQ(CMDERR_NONE, system->ExecFile(path.c_str()));
    const std::vector<std::vector<std::string>> expected = {{"one"}, {"two", ";", "not", "a", "separator"}, {"last"}};
    EXPECT_EQ(expected, calls);
    EXPECT_EQ(128, alpha->asInt);
    const std::vector<std::string> failures = {"Cmd/Cvar not found! (// not a comment)",
                                               "Cmd/Cvar not found! ( echo indented)"};
    EXPECT_EQ(failures, printed.lines);
}

// The first two script lines fit exactly, since the CRLF does not count, and the third is one byte
// over. Text past the limit never becomes a line of its own, so "TAIL", "COMMENT" and "END" do not
// run. The over-long comment is skipped without a report.
TEST_F(Script, OverLongLinesAreReportedAndSkippedWhole) {
    AddRecordingCommand("echo");
    const size_t room = CmdSystem::kMaxLineLength - 5;  // after "echo "
    const std::string path = Write("long.cfg", "echo " + std::string(room, 'a') + "\n"
                                               "echo " + std::string(room, 'b') + "\r\n"
                                               "echo " + std::string(room + 1, 'c') + "\n"
                                               "echo " + std::string(300, 'd') + "echo TAIL\n"
                                               ";" + std::string(300, 'e') + "echo COMMENT\n"
                                               "echo next\n"
                                               "echo " + std::string(300, 'f') + " echo END");
    EXPECT_EQ(CMDERR_NONE, system->ExecFile(path.c_str()));
    const std::vector<std::vector<std::string>> expected = {{std::string(room, 'a')}, {std::string(room, 'b')}, {"next"}};
    EXPECT_EQ(expected, calls);
    const std::vector<std::string> reported = {"Line 3 of " + path + " is too long!", "Line 4 of " + path + " is too long!",
                                               "Line 7 of " + path + " is too long!"};
    EXPECT_EQ(reported, printed.lines);
}

// The built-in exec hands on its argument where the tokenizer keeps it,
// which every line of the script overwrites.
TEST_F(Script, AnOverLongLineNamesTheScriptWhateverRanBeforeIt) {
    static CmdSystem* target;
    target = system.get();
    ASSERT_EQ(CMDERR_NONE, system->RegisterCommand("exec", OWNER_KERNEL, [] {
        target->ExecFile(target->GetArg(0, CVAR_STRING).asString);
    }, nullptr, nullptr, 0));
    AddRecordingCommand("echo");
    const std::string path =
        Write("named.cfg", "echo my previous line words\necho " + std::string(CmdSystem::kMaxLineLength, 'x') + "\n");
    EXPECT_EQ(CMDERR_NONE, system->Execute(("exec \"" + path + "\"").c_str()));
    const std::vector<std::string> reported = {"Line 2 of " + path + " is too long!"};
    EXPECT_EQ(reported, printed.lines);
}

// Directories, non-regular files, a missing name and a file longer than
// platform::kMaxTextFileLength all fail the same way and print nothing.
TEST_F(Script, MissingFileOrNoFileIsError10AndSilent) {
    const ScratchFolder directory("a-directory.cfg");
    std::vector<std::string> paths = NoRegularFiles(directory.path);
    paths.insert(paths.end(), {"no-such-script.cfg", ".", ::testing::TempDir(), directory.Path("too-long.cfg")});
    MakeLongFile(paths.back(), platform::kMaxTextFileLength + 1);
    for (const std::string& path : paths) EXPECT_EQ(CMDERR_FILE_NOT_FOUND, system->ExecFile(path.c_str())) << path;
    EXPECT_EQ(CMDERR_FILE_NOT_FOUND, system->ExecFile(nullptr));
    EXPECT_TRUE(printed.lines.empty());
}

// The inner script runs to its end inside the "run" handler before the outer script continues.
TEST_F(Script, NestedScriptsRunToTheirEndFirst) {
    static CmdSystem* target;
    static std::string innerPath;
    target = system.get();
    innerPath = Write("inner.cfg", "echo inner\n");
    AddRecordingCommand("echo");
    ASSERT_EQ(CMDERR_NONE,
              system->RegisterCommand("run", OWNER_KERNEL, [] { target->ExecFile(innerPath.c_str()); }, nullptr, nullptr, 0));
    const std::string outer = Write("outer.cfg", "echo before\nrun\necho after\n");
    EXPECT_EQ(CMDERR_NONE, system->ExecFile(outer.c_str()));
    const std::vector<std::vector<std::string>> expected = {{"before"}, {"inner"}, {"after"}};
    EXPECT_EQ(expected, calls);
}

TEST_F(Script, SelfRunningScriptStopsAtTheDepthLimit) {
    static CmdSystem* target;
    target = system.get();
    // "exec" reads its argument before the nested script overwrites it.
    ASSERT_EQ(CMDERR_NONE, system->RegisterCommand("exec", OWNER_KERNEL, [] {
        const std::string path = target->GetArg(0, CVAR_STRING).asString;
        target->ExecFile(path.c_str());
    }, nullptr, nullptr, 0));
    AddRecordingCommand("echo");
    // The file is first written empty only to learn its path, which its own contents then name.
    const std::string path = Write("loop.cfg", "");
    Write("loop.cfg", "echo level\nexec \"" + path + "\"\n");
    EXPECT_EQ(CMDERR_NONE, system->ExecFile(path.c_str()));
    // Each level echoes once, so the call count is the number of levels that ran; the next level
    // is refused with a single message.
    EXPECT_EQ(static_cast<size_t>(CmdSystem::kMaxScriptDepth), calls.size());
    const std::vector<std::string> expected = {"Scripts nested deeper than 32 levels, " + path + " not run!"};
    EXPECT_EQ(expected, printed.lines);

    // The bound is on depth, not on count: the next top-level run works again.
    calls.clear();
    printed.lines.clear();
    EXPECT_EQ(CMDERR_NONE, system->ExecFile(path.c_str()));
    EXPECT_EQ(static_cast<size_t>(CmdSystem::kMaxScriptDepth), calls.size());
}

// Scripts that run scripts through an exec command that, like the built-in
// one, reads its argument first and prints nothing itself; a fuse stops it
// where nothing else would.
class ScriptTree : public Script {
protected:
    static constexpr int kFuse = 20000;

    ScriptTree() {
        target = system.get();
        attempts = 0;
        AddRecordingCommand("echo");
        EXPECT_EQ(CMDERR_NONE, system->RegisterCommand("exec", OWNER_KERNEL, [] {
            const std::string path = target->GetArg(0, CVAR_STRING).asString;
            if (++attempts <= kFuse) target->ExecFile(path.c_str());
        }, nullptr, nullptr, 0));
    }

    // Lines that run the script at path, count times.
    static std::string Runs(const std::string& path, int count) {
        std::string lines;
        for (int i = 0; i < count; ++i) lines += "exec \"" + path + "\"\n";
        return lines;
    }

    // Counts printed lines equal to the given one, so a repeated message can be told apart from a
    // single one.
    size_t Printed(const std::string& line) const {
        return static_cast<size_t>(std::count(printed.lines.begin(), printed.lines.end(), line));
    }

    // These are static because the exec handler is a lambda without captures.
    static CmdSystem* target;
    static int attempts;
};

CmdSystem* ScriptTree::target;
int ScriptTree::attempts;

// Every run echoes once, so the call count equals the number of scripts run. That count must stop
// at kMaxScriptsPerLine, with the limit message printed once.
TEST_F(ScriptTree, AScriptThatRunsItselfTwiceStopsAtTheTotalLimit) {
    const std::string path = Write("twice.cfg", "");
    Write("twice.cfg", "echo run\n" + Runs(path, 2));
    const std::string limit = "More than 1024 scripts run by one line, " + path + " and the rest not run!";
    for (const char* start : {"line", "file"}) {
        calls.clear();
        printed.lines.clear();
        // Each top-level line or file has a budget of its own.
        if (start == std::string("line")) EXPECT_EQ(CMDERR_NONE, system->Execute(("exec \"" + path + "\"").c_str()));
        else EXPECT_EQ(CMDERR_NONE, system->ExecFile(path.c_str()));
        EXPECT_EQ(static_cast<size_t>(CmdSystem::kMaxScriptsPerLine), calls.size()) << start;
        EXPECT_EQ(1u, Printed(limit)) << start;
    }
}

TEST_F(ScriptTree, LinesAfterTheLimitStillRunButNoFurtherScript) {
    // top runs 40 mids and then echoes; each mid runs 40 leaves: 1641 scripts in all.
    const std::string leaf = Write("leaf.cfg", "echo leaf\n");
    const std::string mid = Write("mid.cfg", Runs(leaf, 40));
    const std::string top = Write("top.cfg", Runs(mid, 40) + "echo top\n");
    EXPECT_EQ(CMDERR_NONE, system->ExecFile(top.c_str()));
    // Depth first: top, then 24 mids with 40 leaves each, a 25th mid and 38 of its leaves.
    ASSERT_EQ(24u * 40 + 38 + 1, calls.size());
    // The echo after the runs still executes; only new scripts are refused.
    EXPECT_EQ(std::vector<std::string>{"top"}, calls.back());
    const std::vector<std::string> expected = {"More than 1024 scripts run by one line, " + leaf + " and the rest not run!"};
    EXPECT_EQ(expected, printed.lines);

    // The next line starts afresh.
    calls.clear();
    // A fresh Execute has its own budget, so the mid runs all 40 leaves.
    EXPECT_EQ(CMDERR_NONE, system->Execute(("exec \"" + mid + "\"").c_str()));
    EXPECT_EQ(40u, calls.size());
}

}  // namespace
