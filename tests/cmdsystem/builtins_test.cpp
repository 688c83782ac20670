/*
 * Tests the kernel's built-in console commands from end to end. Submit runs a console line and
 * returns the lines it printed, and the checks compare that output with the kernel's cvars,
 * console ring and command table. Script tests write temporary files under the test temp directory
 * and remove them afterwards. BuiltinsWithDevice gives the kernel a device, so the layout commands
 * have a console to rebuild; the plain fixture has none, and there the same commands print
 * nothing.
 */
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/kernel_fixture.h"
#include "tests/support/write_file.h"

namespace {

using Lines = std::vector<std::string>;
using Builtins = KernelTest;

TEST_F(Builtins, CmdListShowsEveryCommandNewestFirst) {
    const Lines printed = Submit("cmdlist");
    ASSERT_FALSE(printed.empty());
    // 17 commands plus the closing match count, listed newest first, so unloadmodule leads and
    // restart comes last.
    ASSERT_EQ(18u, printed.size());
    EXPECT_EQ("  unloadmodule - Unloads a plugin dll", printed.front());
    EXPECT_EQ("  reinit - Reinits console", printed[15]);
    EXPECT_EQ("  restart", printed[16]);
    EXPECT_EQ(" 17 match(es)", printed.back());
    // A trailing * matches by prefix, and the count line follows the filter.
    EXPECT_EQ((Lines{"  cmdlist - Lists all commands", " 1 match(es)"}), Submit("cmdlist cmd*"));
}

TEST_F(Builtins, CvarListShowsTheConsoleCvarsWithTheirValues) {
    // String values are printed in quotes and numbers bare; the help follows " - " only when there
    // is one, as con_autorestart shows.
    const Lines expected = {
        "  con_texture  \"console.png\" - Console Background Texture",
        "  con_alpha  128 - Console Background Alpha",
        "  con_height  0 - Console Window Height",
        "  con_width  0 - Console Window Width",
        "  con_posy  0 - Console Window Y Position",
        "  con_posx  0 - Console Window X Position",
        "  con_autorestart  0",
        " 7 match(es)",
    };
    EXPECT_EQ(expected, Submit("cvarlist con_*"));
    EXPECT_EQ(128, kernel.Cvars().alpha->asInt);
    EXPECT_STREQ("console.png", kernel.Cvars().texture->asString);
}

TEST_F(Builtins, UsageTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"echo", "Usage: echo <string>"},
        {"exec", "Usage: exec <file>"},
        {"condump", "Usage: condump <file>"},
        {"unbind", "Usage: unbind <key>"},
        {"set x", "Usage: set <name> <help> <value>"},
        {"seta", "Usage: seta <name> <help> <value>"},
        {"setf x", "Usage: setf <name> <help> <value>"},
        {"loadmodule", "Usage: loadmodule <dll>"},
        {"unloadmodule", "Usage: unloadmodule <dll>"},
    };
    // Each line is one argument short; set and setf fail with one argument, yet setf works with
    // two further down, so the help text is optional.
    for (const auto& c : cases) EXPECT_EQ(Lines{c.second}, Submit(c.first)) << c.first;
    const Lines bindUsage = {"Usage: bind <key> \"<cmd> <param>\"", "Usage: bind <keymod> <key> \"<cmd> <param>\""};
    EXPECT_EQ(bindUsage, Submit("bind F1"));
    // Four arguments are too many: bind takes a key, or a keymod and a key, and then one quoted
    // command.
    EXPECT_EQ(bindUsage, Submit("bind alt F1 echo x"));
    EXPECT_EQ((Lines{"Usage: rebind <key> \"<cmd> <param>\"", "Usage: rebind <keymod> <key> \"<cmd> <param>\""}),
              Submit("rebind"));
}

TEST_F(Builtins, EchoPrintsItsFirstArgumentVerbatim) {
    // The text is printed as is, with no format expansion, and only the first argument counts:
    // "echo one two" prints one.
    EXPECT_EQ(Lines{"100%s %d done"}, Submit("echo \"100%s %d done\""));
    EXPECT_EQ(Lines{"one"}, Submit("echo one two"));
}

TEST_F(Builtins, ExecRunsScriptsAndReportsMissingFiles) {
    EXPECT_EQ(Lines{"File not found!"}, Submit("exec no-such-file.cfg"));
    // A directory is reported the same way as a missing file.
    EXPECT_EQ(Lines{"File not found!"}, Submit("exec ."));
    const std::string path = ::testing::TempDir() + "builtins.cfg";
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, file);
    std::fputs("echo from-script\ncon_alpha 7\n", file);
    std::fclose(file);
    EXPECT_EQ(Lines{"from-script"}, Submit("exec \"" + path + "\""));
    EXPECT_EQ(7, kernel.Cvars().alpha->asInt);
    std::remove(path.c_str());
}

TEST_F(Builtins, ExecReportsTheScriptLimitOnce) {
    // top runs 40 mids and then echoes; each mid runs 40 leaves: over 1024 scripts.
    const std::string leaf = ::testing::TempDir() + "builtins-leaf.cfg";
    const std::string mid = ::testing::TempDir() + "builtins-mid.cfg";
    const std::string top = ::testing::TempDir() + "builtins-top.cfg";
    std::string midLines, topLines;
    for (int i = 0; i < 40; ++i) {
        midLines += "exec \"" + leaf + "\"\n";
        topLines += "exec \"" + mid + "\"\n";
    }
    WriteFile(leaf, "con_alpha 7\n");
    WriteFile(mid, midLines);
    WriteFile(top, topLines + "echo top-done\n");
    // Top, 40 mids and 1600 leaves make 1641 scripts. The limit is reported once, naming the first
    // leaf refused; every later exec from that line is skipped silently, yet top's own echo still
    // runs.
    const Lines expected = {"More than 1024 scripts run by one line, " + leaf + " and the rest not run!", "top-done"};
    EXPECT_EQ(expected, Submit("exec \"" + top + "\""));
    // Mid alone runs 41 scripts, within the limit, and its leaves print nothing.
    EXPECT_EQ(Lines{}, Submit("exec \"" + mid + "\""));
    for (const std::string& path : {leaf, mid, top}) std::remove(path.c_str());
}

TEST_F(Builtins, ExecReportsEachRefusalOnceInItsOwnWords) {
    // Runs itself twice: deeper than the nesting allows, and more often than a line may.
    const std::string path = ::testing::TempDir() + "builtins-self.cfg";
    WriteFile(path, "con_alpha 7\nexec \"" + path + "\"\nexec \"" + path + "\"\n");
    // Nesting depth is reached first, then the doubling passes the per-line count; each kind of
    // refusal is printed only once.
    const Lines expected = {"Scripts nested deeper than 32 levels, " + path + " not run!",
                            "More than 1024 scripts run by one line, " + path + " and the rest not run!"};
    EXPECT_EQ(expected, Submit("exec \"" + path + "\""));
    std::remove(path.c_str());
}

TEST_F(Builtins, ConClearAndConDump) {
    Submit("echo kept");
    const std::string path = ::testing::TempDir() + "builtins-dump.txt";
    std::remove(path.c_str());
    Submit("condump \"" + path + "\"");
    Submit("conclear");
    // After conclear, the write line equals the line count.
    EXPECT_EQ(kernel.Console().ring.lineCount, kernel.Console().ring.writeLine);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, file);
    char contents[256] = {};
    std::fread(contents, 1, sizeof contents - 1, file);
    std::fclose(file);
    // condump ends each line with CR LF.
    EXPECT_NE(nullptr, std::strstr(contents, "kept\r\n"));
    std::remove(path.c_str());
}

TEST_F(Builtins, SetCommandsCreateUserCvarsOrAssignWithoutChecks) {
    Submit("set user_count \"a counter\" 12abc");
    ConBase* entry = nullptr;
    ASSERT_EQ(CMDERR_NONE, kernel.Commands().FindEntry("user_count", &entry));
    EXPECT_EQ(ConOwner{OWNER_USER}, entry->owner);
    EXPECT_EQ(0x13u, entry->flags);
    EXPECT_STREQ("a counter", entry->help);
    // Only the leading digits of "12abc" are taken.
    EXPECT_EQ(12, static_cast<Cvar*>(entry)->value.asInt);

    Submit("setf user_speed 2.5");
    EXPECT_EQ(Lines{"user_speed is 2.500000"}, Submit("user_speed"));
    Submit("set user_speed 9");  // another type: nothing happens
    EXPECT_EQ(Lines{"user_speed is 2.500000"}, Submit("user_speed"));
    // Assigning to a command name prints nothing.
    EXPECT_TRUE(Submit("set echo 1").empty());

    EXPECT_EQ(Lines{"Cmd/Cvar is protected! (version x)"}, Submit("version x"));
    // seta assigns even to version, which is protected against plain use.
    Submit("seta version x");
    EXPECT_EQ(Lines{"version is \"x\""}, Submit("version"));

    const std::string longName(128, 'n');
    // A 128-character name creates nothing, not even under the name cut to 127 characters.
    EXPECT_TRUE(Submit("set " + longName + " 1").empty());
    EXPECT_EQ(CMDERR_NOT_FOUND, kernel.Commands().FindEntry(longName.c_str()));
    EXPECT_EQ(CMDERR_NOT_FOUND, kernel.Commands().FindEntry(longName.substr(1).c_str()));
}

TEST_F(Builtins, BindingCommandsReachTheBinder) {
    constexpr uint32_t kF1 = 0x3B;
    // Closes the console, presses F1 (with Alt when asked), opens the console
    // again and returns what the bindings printed.
    auto pressF1 = [&](bool withAlt) {
        Press(kKeyToggle);
        if (withAlt) keyboard.Press(kKeyLeftAlt);
        Press(kF1);
        // Alt is released before the frame update, so the next call starts with no modifier held.
        keyboard.Release(kKeyLeftAlt);
        kernel.FrameUpdate();
        Press(kKeyToggle);
        return TakePrinted();
    };
    Submit("bind F1 \"echo plain\"");
    // Key and modifier names match without regard to case.
    Submit("bind ALT f1 \"echo with_alt\"");
    EXPECT_EQ(Lines{"plain"}, pressF1(false));
    EXPECT_EQ(Lines{"with_alt"}, pressF1(true));

    Submit("rebind F1 \"echo again\"");
    EXPECT_EQ(Lines{"again"}, pressF1(false));
    // After a rebind with no modifier, the Alt binding no longer runs.
    EXPECT_TRUE(pressF1(true).empty());
    // rebind reports an unknown key twice.
    EXPECT_EQ((Lines{"Invalid Key!", "Invalid Key!"}), Submit("rebind nokey \"echo x\""));
    // A bind with a modifier and a key but no command is refused as an invalid key.
    EXPECT_EQ(Lines{"Invalid Key!"}, Submit("bind alt F1"));

    Submit("unbindall");
    EXPECT_TRUE(pressF1(false).empty());
}

// The console laid out on a device by the first frame, as in the game.
class BuiltinsWithDevice : public KernelTest {
protected:
    BuiltinsWithDevice() : KernelTest(kWithDevice) {}
};

TEST_F(BuiltinsWithDevice, LayoutCvarsRebuildOnlyWithAutorestart) {
    const uint32_t width = kernel.Console().ring.lineWidth;
    Submit("con_height 480");
    Submit("con_width 800");
    // Changing the layout cvars alone leaves the ring as it was until reinit.
    EXPECT_EQ(width, kernel.Console().ring.lineWidth);
    Submit("reinit");
    // A width of 800 gives 100 columns; once autorestart is on, 640 gives 80 at once.
    EXPECT_EQ(100u, kernel.Console().ring.lineWidth);
    Submit("con_autorestart 1");
    Submit("con_width 640");
    EXPECT_EQ(80u, kernel.Console().ring.lineWidth);
    Submit("set con_width 400");  // set changes the value without the callback
    EXPECT_EQ(80u, kernel.Console().ring.lineWidth);
}

TEST_F(BuiltinsWithDevice, RestartMakesTheBackgroundAnew) {
    ASSERT_NE(nullptr, kernel.Layout()->backgroundTexture);
    const int decodedBefore = decoder.calls;
    Submit("reinit");
    EXPECT_EQ(decodedBefore, decoder.calls);  // kept: nothing is loaded again
    Submit("restart");
    // restart decodes the background again and rebuilds both the texture and the quad.
    EXPECT_GT(decoder.calls, decodedBefore);
    EXPECT_NE(nullptr, kernel.Layout()->backgroundTexture);
    EXPECT_NE(nullptr, kernel.Layout()->backgroundQuad);
}

TEST_F(Builtins, LayoutCommandsWithoutADeviceDoNothing) {
    EXPECT_TRUE(Submit("reinit").empty());
    EXPECT_TRUE(Submit("restart").empty());
    EXPECT_TRUE(Submit("con_autorestart 1").empty());
    // Without a device, these commands print nothing.
    EXPECT_TRUE(Submit("con_width 800").empty());
}

TEST_F(Builtins, KernelCommandsCannotBeRemovedByPlugins) {
    // An unrelated owner can neither unregister a kernel command nor take a pointer to a kernel
    // cvar.
    EXPECT_EQ(CMDERR_PROTECTED, kernel.Commands().Unregister("echo", 0x1234));
    CvarValue* cell = nullptr;
    EXPECT_EQ(CMDERR_PROTECTED, kernel.Commands().GetCvarPointer("con_alpha", 0x1234, &cell));
}

}  // namespace
