/*
 * Runs the optional console commands find, help, bindlist and pluginlist in a kernel started from
 * config text, and checks the exact lines each one prints. ExtraCommands turns the commands on
 * with a console option. The plain KernelTest fixture leaves the option off, so those names are
 * not found. Lines go in through Submit and captured output comes back, so the order of listed
 * matches and the closing count lines are checked as well.
 */
#include <string>
#include <vector>

#include "tests/support/kernel_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class ExtraCommands : public KernelTest {
protected:
    // The config text's [console] section sets commands = on; the false argument is passed as it
    // stands.
    ExtraCommands() : KernelTest(false, "[console]\ncommands = on\n") {}
};

// Uses the base fixture, so no option is set and each name gives the not-found error with the name
// in parentheses.
TEST_F(KernelTest, WithoutTheOptionTheExtraCommandsDoNotExist) {
    for (const char* name : {"find", "help", "bindlist", "pluginlist"})
        EXPECT_EQ(Lines{std::string("Cmd/Cvar not found! (") + name + ")"}, Submit(name));
}

// Case does not matter, and help texts count as well as names: "background alpha" finds con_alpha
// only through its description. Matches are listed in the order the system yields them, unbindall
// before unbind here, and then a count line.
TEST_F(ExtraCommands, FindLooksInNamesAndHelpTextsWithoutRegardToCase) {
    EXPECT_EQ((Lines{"  unbindall - Unbinds all keys", "  unbind - Unbinds a key", " 2 match(es)"}),
              Submit("find UNBIND"));
    EXPECT_EQ((Lines{"  con_alpha  128 - Console Background Alpha", " 1 match(es)"}), Submit("find background alpha"));
    EXPECT_EQ((Lines{"  unloadmodule - Unloads a plugin dll", "  loadmodule - Loads a plugin dll", " 2 match(es)"}),
              Submit("find a plugin DLL"));
    EXPECT_EQ(Lines{" 0 match(es)"}, Submit("find zzz"));
    EXPECT_EQ(Lines{"Usage: find <text>"}, Submit("find"));
}

TEST_F(ExtraCommands, HelpTellsWhatAnEntryIs) {
    const struct {
        const char* line;
        Lines printed;
    } cases[] = {
        {"help echo", {"echo - Prints a string to console log", "  command", "  flags: none", "  owner: kernel"}},
        {"help restart", {"restart", "  command", "  flags: none", "  owner: kernel"}},
        {"help con_texture",
         {"con_texture - Console Background Texture", "  string cvar: \"console.png\" (default \"console.png\")",
          "  flags: none", "  owner: kernel"}},
        {"help version",
         {"version", "  string cvar: \"Quorvel v1.0.200.1 x86\" (default \"Quorvel v1.0.200.1 x86\")",
          "  flags: protected", "  owner: kernel"}},
        {"help nothing", {"Cmd/Cvar not found!"}},
        {"help", {"Usage: help <command or cvar>"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.printed, Submit(c.line)) << c.line;

    // After a change, help shows the current value beside the default. A cvar made by setf with a
    // help text is owned by the user and has the deletable, shared and replaceable flags.
    Submit("con_alpha 200");
    Submit("setf speed \"a user's speed\" 1.5");
    EXPECT_EQ((Lines{"con_alpha - Console Background Alpha", "  int cvar: 200 (default 128)", "  flags: none",
                     "  owner: kernel"}),
              Submit("help con_alpha"));
    EXPECT_EQ((Lines{"speed - a user's speed", "  float cvar: 1.500000 (default 1.500000)",
                     "  flags: deletable, shared, replaceable", "  owner: user"}),
              Submit("help speed"));
}

TEST_F(ExtraCommands, HelpNamesThePluginThatOwnsAnEntry) {
    Submit("loadmodule " + PluginFile("plugin_a"));
    EXPECT_EQ((Lines{"plugin_a_say - Says a word", "  command", "  flags: none", "  owner: " + PluginFile("plugin_a")}),
              Submit("help plugin_a_say"));
    EXPECT_EQ((Lines{"  " + PluginFile("plugin_a"), " 1 plugin(s)"}), Submit("pluginlist"));
    Submit("unloadmodule " + PluginFile("plugin_a"));
    // The persistent cvar stays registered after its plugin is unloaded, and help then reports its
    // owner as a plugin no longer loaded.
    EXPECT_EQ((Lines{"plugin_a_keep", "  int cvar: 1 (default 1)", "  flags: persistent",
                     "  owner: a plugin no longer loaded"}),
              Submit("help plugin_a_keep"));
    EXPECT_EQ(Lines{" 0 plugin(s)"}, Submit("pluginlist"));
}

TEST_F(ExtraCommands, BindListPrintsTheBindLinesThatRemakeTheBindings) {
    EXPECT_EQ(Lines{" 0 binding(s)"}, Submit("bindlist"));
    Submit("bind F1 \"echo one\"");
    Submit("bind ctrl F1 \"echo two\"");
    Submit("bind a +forward");
    Submit("bind TAB \"echo \\\"quoted\\\"\"");
    const Lines expected = {"bind TAB \"echo \\\"quoted\\\"\"", "bind A \"+forward\"", "bind F1 \"echo one\"",
                            "bind ctrl F1 \"echo two\"", " 4 binding(s)"};
    EXPECT_EQ(expected, Submit("bindlist"));
    Submit("unbindall");
    // Runs each listed bind line except the count back after unbindall. An identical listing shows
    // the lines rebuild the bindings, including escaped quotes, the ctrl modifier, the upper-cased
    // key name A and the quoted +forward.
    for (size_t i = 0; i + 1 < expected.size(); ++i) Submit(expected[i]);
    EXPECT_EQ(expected, Submit("bindlist"));
}

}  // namespace
