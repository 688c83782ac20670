/*
 * Checks what ListEntries prints: one line per matching command or cvar, newest registration
 * first, then a count line. Entries are added through the CmdSystemTest fixture, and the output is
 * read back from printed.lines.
 */
#include <string>
#include <vector>

#include "tests/support/cmd_system_fixture.h"

namespace {

using Listing = CmdSystemTest;

void Nothing() {}

// Commands print their name and any help after " - ". Cvars also print their value: ints plainly,
// floats with six decimals, and strings in quotes, with a null string shown as empty quotes.
TEST_F(Listing, PrintsNewestFirstInEachFormat) {
    ASSERT_EQ(CMDERR_NONE, system->RegisterCommand("echo", OWNER_KERNEL, &Nothing, "Prints text", nullptr, 0));
    ASSERT_EQ(CMDERR_NONE, system->RegisterCommand("quit", OWNER_KERNEL, &Nothing, nullptr, nullptr, 0));
    AddCvar("i_help", CVAR_INT, CvarFromInt(-3), 0, nullptr, OWNER_KERNEL, "an int");
    AddCvar("i", CVAR_INT, CvarFromInt(7));
    AddCvar("s_help", CVAR_STRING, CvarFromString("x y"), 0, nullptr, OWNER_KERNEL, "a string");
    AddCvar("s", CVAR_STRING, CvarFromString(nullptr));
    AddCvar("f_help", CVAR_FLOAT, CvarFromFloat(1.5f), 0, nullptr, OWNER_KERNEL, "a float");
    AddCvar("f", CVAR_FLOAT, CvarFromFloat(-0.25f));

    system->ListEntries(KIND_COMMAND | KIND_CVAR, "*", nullptr, 0);
    const std::vector<std::string> expected = {
        "  f  -0.250000",
        "  f_help  1.500000 - a float",
        "  s  \"\"",
        "  s_help  \"x y\" - a string",
        "  i  7",
        "  i_help  -3 - an int",
        "  quit",
        "  echo - Prints text",
        " 8 match(es)",
    };
    EXPECT_EQ(expected, printed.lines);
}

// The pattern matches regardless of case, so "CON_*" finds con_posx and con_posy. The prefix
// buffer receives their longest shared start, "con_pos".
TEST_F(Listing, FiltersByKindAndPatternAndFoldsThePrefix) {
    AddRecordingCommand("con_dump");
    AddCvar("con_posx", CVAR_INT, CvarZero());
    AddCvar("con_posy", CVAR_INT, CvarZero());
    AddRecordingCommand("echo");

    system->ListEntries(KIND_COMMAND, "*", nullptr, 0);
    EXPECT_EQ((std::vector<std::string>{"  echo", "  con_dump", " 2 match(es)"}), printed.lines);

    printed.lines.clear();
    char prefix[128] = {};
    system->ListEntries(KIND_CVAR, "CON_*", prefix, 127);
    EXPECT_EQ((std::vector<std::string>{"  con_posy  0", "  con_posx  0", " 2 match(es)"}), printed.lines);
    EXPECT_STREQ("con_pos", prefix);

    printed.lines.clear();
    system->ListEntries(KIND_COMMAND | KIND_CVAR, "zz*", nullptr, 0);
    EXPECT_EQ(std::vector<std::string>{" 0 match(es)"}, printed.lines);
}

}  // namespace
