/*
 * Tests that parse options text into KernelOptions, report each problem as one line naming the
 * file and line, and then check how a started kernel acts on the log, history, layout, paste and
 * notify options. The parse tests show that a bad or unknown setting costs only its own line while
 * the settings after it still apply. They also show that a missing file is no problem, but a path
 * that is not a regular file is. The kernel tests start from KernelTest with an options text that
 * names files in a scratch folder, and Restart rewrites that file between a shutdown and a new
 * start.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kernel/service/options.h"
#include "platform/regular_file.h"
#include "tests/support/kernel_fixture.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/write_file.h"

namespace {

using Lines = std::vector<std::string>;
using Problems = std::vector<std::string>;

TEST(Options, WithoutSettingsEveryOptionIsOff) {
    Problems problems;
    // A comment and empty sections give no problem and leave every default.
    const KernelOptions options = ParseOptions("; nothing set\n[console]\n[keyboard]\n", "quorvel.ini", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(options.paste);
    EXPECT_FALSE(options.keyboardLayout);
    // Empty file names mean no log and no history are written, as WithoutOptionsNothingIsWritten
    // checks.
    EXPECT_EQ("", options.logFile);
    EXPECT_EQ("", options.historyFile);
    EXPECT_EQ(0u, options.notifyLines);
    EXPECT_FALSE(options.extraCommands);
}

TEST(Options, ReadsEverySetting) {
    Problems problems;
    // Section names match whatever their case, and Yes, on and TRUE all count as true.
    const KernelOptions options = ParseOptions(
        "[keyboard]\npaste = Yes\nlayout = on\n[CONSOLE]\nlog = logs/console.log\nlog_limit_kb = 64\n"
        "history = history.txt\nnotify_lines = 4\nnotify_seconds = 5\ncommands = TRUE\n",
        "quorvel.ini", problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(options.paste);
    EXPECT_TRUE(options.keyboardLayout);
    EXPECT_EQ("logs/console.log", options.logFile);
    EXPECT_EQ(64u, options.logLimitKb);
    EXPECT_EQ("history.txt", options.historyFile);
    EXPECT_EQ(4u, options.notifyLines);
    EXPECT_EQ(5u, options.notifySeconds);
    EXPECT_TRUE(options.extraCommands);
}

TEST(Options, TheShippedFileTurnsEveryComfortOnWithoutAProblem) {
    Problems problems;
    // Reads the options file that ships, from its path, rather than a string.
    const KernelOptions options = ReadOptions(QUORVEL_SHIPPED_OPTIONS, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(options.paste && options.keyboardLayout && options.extraCommands);
    EXPECT_EQ("quorvel-console.log", options.logFile);
    EXPECT_EQ("quorvel-history.txt", options.historyFile);
    EXPECT_EQ(4u, options.notifyLines);
}

TEST(Options, EachProblemIsOneLineAndTheRestStillCounts) {
    // Bad booleans, negative, trailing-character and oversized numbers, settings in the wrong
    // section or before any section, and a line without '='. 1048577 is refused although it fits
    // in 32 bits, so log_limit_kb has an upper bound below it.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"[keyboard]\npaste = maybe", "quorvel.ini, line 2: \"maybe\" is no value for paste"},
        {"[console]\nnotify_lines = -1", "quorvel.ini, line 2: \"-1\" is no value for notify_lines"},
        {"[console]\nnotify_lines = 4x", "quorvel.ini, line 2: \"4x\" is no value for notify_lines"},
        {"[console]\nlog_limit_kb = 99999999999", "quorvel.ini, line 2: \"99999999999\" is no value for log_limit_kb"},
        {"[console]\nlog_limit_kb = 1048577", "quorvel.ini, line 2: \"1048577\" is no value for log_limit_kb"},
        {"[console]\npaste = on", "quorvel.ini, line 2: unknown setting \"paste\" in [console]"},
        {"paste = on", "quorvel.ini, line 1: unknown setting \"paste\" in []"},
        {"[keyboard]\npaste", "quorvel.ini, line 2: no '=' in the line"},
    };
    for (const auto& c : cases) {
        Problems problems;
        const KernelOptions options =
            ParseOptions(std::string(c.text) + "\n[console]\ncommands = on\n", "quorvel.ini", problems);
        EXPECT_EQ(Problems{c.problem}, problems);
        EXPECT_FALSE(options.paste) << c.text;
        EXPECT_EQ(1024u, options.logLimitKb) << c.text;
        EXPECT_TRUE(options.extraCommands) << c.text;
    }
}

TEST(Options, AMissingFileIsNoProblemAndAnythingButAFileIs) {
    ScratchFolder folder("options-test");
    Problems problems;
    // The file does not exist yet: defaults, and no problem.
    ReadOptions(folder.Path("quorvel.ini"), problems);
    EXPECT_TRUE(problems.empty());

    WriteFile(folder.Path("quorvel.ini"), "[console]\ncommands = on\nbad\n");
    EXPECT_TRUE(ReadOptions(folder.Path("quorvel.ini"), problems).extraCommands);
    EXPECT_EQ(Problems{"quorvel.ini, line 3: no '=' in the line"}, problems);

    // Each path exists but is not a regular file, so it gives one read problem and default
    // options.
    for (const std::string& path : NoRegularFiles(folder.path)) {
        problems.clear();
        EXPECT_FALSE(ReadOptions(path, problems).extraCommands) << path;
        EXPECT_EQ(Problems{"Unable to read " + path + "!"}, problems) << path;
    }
}

}  // namespace

namespace {

class KernelOptionsTest : public KernelTest {
protected:
    // The options text names the log and history files inside the test's scratch folder.
    KernelOptionsTest() : KernelTest(false, "[console]\nlog = @FOLDER@console.log\nhistory = @FOLDER@history.txt\n") {}

    // Shutdown and a new start with options text instead, the console open.
    void Restart(const std::string& text) {
        // Shut down before the file is rewritten, so the new Start reads the new text.
        kernel.Shutdown();
        WriteFile(optionsFile, text);
        kernel.Start(false);
        kernel.FrameUpdate();
        // Rewrapped at 256 so the tests' lines stay whole; the console is then opened and what
        // start-up printed is dropped.
        kernel.Console().RewrapBuffer(256);
        Press(kKeyToggle);
        TakePrinted();
    }

    std::string Path(const char* name) const { return folder->Path(name); }
};

TEST_F(KernelOptionsTest, TheLogHoldsEveryLineAsSoonAsItIsPrinted) {
    Submit("echo \"~1red ~2green\"");
    Submit("echo second");
    // Each line reaches the log ending in \r\n with the ~ codes removed, and the banner comes
    // first.
    EXPECT_EQ(" ** Quorvel v1.0 **\r\nred green\r\nsecond\r\n", ReadFile(Path("console.log")));
}

TEST_F(KernelOptionsTest, TheHistoryIsSavedAtEachLineAndRecalledAfterARestart) {
    Submit("echo one");
    Submit("echo two");
    EXPECT_EQ("echo one\necho two\n", ReadTextFile(Path("history.txt")));
    // Restarts with the same options text, so the same history file is read back.
    Restart(ReadFile(optionsFile));
    Press(kKeyUp);
    EXPECT_STREQ("echo two", kernel.Console().input.Text());
    Press(kKeyUp);
    EXPECT_STREQ("echo one", kernel.Console().input.Text());
    // The log goes on after the restart.
    EXPECT_EQ(" ** Quorvel v1.0 **\r\none\r\ntwo\r\n ** Quorvel v1.0 **\r\n", ReadFile(Path("console.log")));
}

TEST_F(KernelOptionsTest, ProblemsArePrintedAfterTheBannerAndTheConsoleStillStarts) {
    // Path("") is the folder itself, so the log cannot be opened and the history cannot be read;
    // notify_lines also gets a bad value.
    Restart("[console]\nlog = " + Path("") + "\nhistory = " + Path("") + "\nnotify_lines = many\n");
    EXPECT_EQ(" ** Quorvel v1.0 **\nquorvel.ini, line 4: \"many\" is no value for notify_lines\nUnable to open " +
                  Path("") + "!\nUnable to read " + Path("") + "!\n",
              kernel.Console().ring.LastLines(4));
    EXPECT_EQ(Lines{"hi"}, Submit("echo hi"));
}

TEST_F(KernelOptionsTest, TheLayoutOptionTypesByThePlayersLayout) {
    struct GermanY final : public IKeyboardLayout {
        // Key 0x15 gives "z" through this layout; with the option off the console types its own
        // "y".
        std::string Characters(uint32_t key, const HeldModifiers&) override { return key == 0x15 ? "z" : "?"; }
    } layout;
    supplied.keyboardLayout = &layout;
    Restart("[keyboard]\nlayout = on\n");
    Press(0x15);
    EXPECT_STREQ("z", kernel.Console().input.Text());
    Restart("[keyboard]\nlayout = off\n");
    Press(0x15);
    EXPECT_STREQ("y", kernel.Console().input.Text());
    // Cleared before the local layout goes out of scope.
    supplied.keyboardLayout = nullptr;
}

TEST_F(KernelOptionsTest, WithoutOptionsNothingIsWritten) {
    Restart("");
    // The fixture's start left these files, so they are removed for their absence to show that
    // this run wrote nothing.
    std::remove(Path("console.log").c_str());
    std::remove(Path("history.txt").c_str());
    Submit("echo one");
    kernel.Shutdown();
    EXPECT_FALSE(platform::IsRegularFile(Path("console.log").c_str()));
    EXPECT_FALSE(platform::IsRegularFile(Path("history.txt").c_str()));
}

}  // namespace

namespace {

class PasteOption : public KernelTest {
protected:
    PasteOption() : KernelTest(false, "[keyboard]\npaste = on\n") {}
};

TEST_F(PasteOption, CtrlVAndShiftInsertPasteTheClipboard) {
    clipboard.text = "1.5 2 3";
    // Both chords paste, so the clipboard text appears twice in a row.
    PressWith(kKeyLeftCtrl, kKeyV);
    PressWith(kKeyRightShift, kKeyInsert);
    EXPECT_STREQ("1.5 2 31.5 2 3", kernel.Console().input.Text());
}

TEST_F(KernelTest, WithoutThePasteOptionCtrlVTypesV) {
    clipboard.text = "1.5 2 3";
    PressWith(kKeyLeftCtrl, kKeyV);
    EXPECT_STREQ("v", kernel.Console().input.Text());
    // Without the option the clipboard is never read.
    EXPECT_EQ(0, clipboard.reads);
}

}  // namespace

namespace {

class NotifyOption : public KernelTest {
protected:
    // Printed lines show for 2 seconds, up to 3 of them, while the console is closed.
    NotifyOption() : KernelTest(kWithDevice, "[console]\nnotify_lines = 3\nnotify_seconds = 2\n") {}

    // The text draws of one frame.
    int DrawsInAFrame() {
        // Discards earlier calls so only this frame's draws are counted.
        device.Take();
        kernel.FrameUpdate();
        int draws = 0;
        // Each DrawIndexedPrimitive counts as one text draw.
        for (const DeviceCall& call : device.Take()) draws += call.name == "DrawIndexedPrimitive";
        return draws;
    }
};

TEST_F(NotifyOption, WhatABoundKeyPrintsShowsWhileTheConsoleIsClosed) {
    constexpr uint32_t kKeyF1 = 0x3B;
    Press(kKeyToggle);
    ASSERT_FALSE(kernel.Console().open);
    kernel.Commands().Execute("bind F1 \"echo hi\"");
    // Past the 2 seconds, so nothing printed earlier is still shown.
    clock.now += 2000;
    EXPECT_EQ(0, DrawsInAFrame());
    Press(kKeyF1);
    // F1 runs the bound echo, and its line is drawn once with the console closed; 2 seconds later
    // it is gone.
    EXPECT_EQ(1, DrawsInAFrame());
    clock.now += 2000;
    EXPECT_EQ(0, DrawsInAFrame());
}

}  // namespace
