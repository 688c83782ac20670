/*
 * Checks how CmdSystem::Execute splits a line into a name and arguments, looks the name up, and
 * then runs a command or queries or sets a cvar. Each test registers entries through the
 * CmdSystemTest fixture. It then compares the arguments the recording commands collected in calls,
 * or the console output in printed.lines, with fixed expectations. The tests cover error codes for
 * bad lines, numeric conversion, protection and argument access from inside a handler, and
 * ExpectTokensInsideBuffer is checked after arbitrary byte lines.
 */
#include <string>
#include <vector>

#include "tests/support/cmd_system_fixture.h"

namespace {

using Execute = CmdSystemTest;

int changeCount = 0;
void CountChange() { ++changeCount; }

// Quotes group words into one argument and are dropped from it, and a bare name gives an empty
// argument list, so the three calls record two words, one word containing a space, and nothing.
TEST_F(Execute, RunsCommandsWithTheirArguments) {
    AddRecordingCommand("echo");
    EXPECT_EQ(CMDERR_NONE, system->Execute("echo hello world"));
    EXPECT_EQ(CMDERR_NONE, system->Execute("echo \"hello world\""));
    EXPECT_EQ(CMDERR_NONE, system->Execute("echo"));
    const std::vector<std::vector<std::string>> expected = {{"hello", "world"}, {"hello world"}, {}};
    EXPECT_EQ(expected, calls);
}

TEST_F(Execute, RejectsMissingUnknownAndOverlongLines) {
    AddRecordingCommand("echo");
    EXPECT_EQ(CMDERR_INVALID_NAME, system->Execute(nullptr));
    EXPECT_EQ(CMDERR_INVALID_NAME, system->Execute(""));
    // Lookup is case sensitive, a leading space is not skipped, and quotes are not stripped from
    // the name, so all three miss.
    EXPECT_EQ(CMDERR_NOT_FOUND, system->Execute("Echo"));
    EXPECT_EQ(CMDERR_NOT_FOUND, system->Execute(" echo"));
    EXPECT_EQ(CMDERR_NOT_FOUND, system->Execute("\"echo\""));

    // "echo " is five bytes, so this line is exactly kMaxLineLength long and is accepted. One byte
    // more is refused before any handler runs, which is why calls still holds one entry.
    const std::string longest = "echo " + std::string(CmdSystem::kMaxLineLength - 5, 'x');
    EXPECT_EQ(CMDERR_NONE, system->Execute(longest.c_str()));
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(CmdSystem::kMaxLineLength - 5, calls[0][0].size());
    EXPECT_EQ(CMDERR_STRING_TOO_LONG, system->Execute((longest + "x").c_str()));
    EXPECT_EQ(1u, calls.size());
}

// The line's name is hashed as it is read; every kind of name must land in
// the bucket it was registered in.
TEST_F(Execute, FindsEveryNameInItsBucket) {
    const std::string longest(CmdSystem::kMaxNameLength, 'n');
    const std::vector<std::string> names = {"a", "\xff", "\xe9t\xe9", "x\x80y", "a\"b", longest};
    for (const std::string& name : names) AddRecordingCommand(name.c_str());
    for (const std::string& name : names) EXPECT_EQ(CMDERR_NONE, system->Execute((name + " arg").c_str())) << name;
    EXPECT_EQ(names.size(), calls.size());
}

// A bare cvar name prints its value: ints plainly, strings in quotes, floats with six decimals,
// and a null string as empty quotes.
TEST_F(Execute, QueriesPrintTheValueByType) {
    AddCvar("con_alpha", CVAR_INT, CvarFromInt(200));
    AddCvar("con_texture", CVAR_STRING, CvarFromString("console.png"));
    AddCvar("pl_speed", CVAR_FLOAT, CvarFromFloat(1.5f));
    AddCvar("nothing", CVAR_STRING, CvarFromString(nullptr));
    for (const char* line : {"con_alpha", "con_texture", "pl_speed", "nothing"}) EXPECT_EQ(CMDERR_NONE, system->Execute(line));
    const std::vector<std::string> expected = {"con_alpha is 200", "con_texture is \"console.png\"",
                                               "pl_speed is 1.500000", "nothing is \"\""};
    EXPECT_EQ(expected, printed.lines);
}

struct ConversionCase {
    uint32_t type;
    const char* argument;
    CvarValue expected;
};

// Integer text is read in decimal up to the first non-digit, with an optional sign, is clamped to
// the int32 range, and is 0 when no digit is read. So "12abc" gives 12 and "0x10" stops at the x,
// giving 0. Float text accepts an exponent, so "-2.25e1" gives -22.5.
TEST_F(Execute, ConvertsTheFirstArgumentByTheCvarType) {
    const ConversionCase cases[] = {
        {CVAR_INT, "12abc", CvarFromInt(12)},
        {CVAR_INT, "abc", CvarFromInt(0)},
        {CVAR_INT, "-42", CvarFromInt(-42)},
        {CVAR_INT, "+7", CvarFromInt(7)},
        {CVAR_INT, "99999999999", CvarFromInt(INT32_MAX)},
        {CVAR_INT, "-99999999999", CvarFromInt(INT32_MIN)},
        {CVAR_INT, "0x10", CvarFromInt(0)},
        {CVAR_FLOAT, "1.5", CvarFromFloat(1.5f)},
        {CVAR_FLOAT, "abc", CvarFromFloat(0.0f)},
        {CVAR_FLOAT, "-2.25e1", CvarFromFloat(-22.5f)},
    };
    CvarValue* intCell = AddCvar("i", CVAR_INT, CvarZero());
    CvarValue* floatCell = AddCvar("f", CVAR_FLOAT, CvarZero());
    for (const ConversionCase& c : cases) {
        const std::string line = std::string(c.type == CVAR_INT ? "i " : "f ") + c.argument;
        EXPECT_EQ(CMDERR_NONE, system->Execute(line.c_str())) << line;
        if (c.type == CVAR_INT) EXPECT_EQ(c.expected.asInt, intCell->asInt) << line;
        else EXPECT_EQ(c.expected.asFloat, floatCell->asFloat) << line;
    }
}

TEST_F(Execute, SetsCvarsAndCallsBackIgnoringExtraWords) {
    changeCount = 0;
    CvarValue* text = AddCvar("con_texture", CVAR_STRING, CvarFromString("console.png"), 0, &CountChange);
    EXPECT_EQ(CMDERR_NONE, system->Execute("con_texture \"my image.png\" extra words"));
    EXPECT_STREQ("my image.png", text->asString);
    EXPECT_EQ(1, changeCount);
}

TEST_F(Execute, ProtectedCvarKeepsItsValue) {
    CvarValue* version = AddCvar("version", CVAR_STRING, CvarFromString("Quorvel v1.0.200.1 x86"), CON_FLAG_PROTECTED);
    EXPECT_EQ(CMDERR_PROTECTED, system->Execute("version 2"));
    EXPECT_STREQ("Quorvel v1.0.200.1 x86", version->asString);
    EXPECT_EQ(CMDERR_NONE, system->Execute("version"));
    EXPECT_EQ(std::vector<std::string>{"version is \"Quorvel v1.0.200.1 x86\""}, printed.lines);
}

// The handler is a lambda without captures, so it reaches the system and its results through
// static variables. "probe 5 2.5" has arguments at indexes 0 and 1. Index -1, an index equal to
// the count, and the unknown type 7 each return the zero cell, read here as a null string.
TEST_F(Execute, GetArgGivesTheZeroCellOutsideTheArguments) {
    static CmdSystem* target;
    static std::vector<CvarValue> seen;
    target = system.get();
    seen.clear();
    ASSERT_EQ(CMDERR_NONE, system->RegisterCommand("probe", OWNER_KERNEL, [] {
        seen.push_back(CvarFromInt(target->GetArgCount()));
        seen.push_back(target->GetArg(0, CVAR_INT));
        seen.push_back(target->GetArg(1, CVAR_FLOAT));
        seen.push_back(target->GetArg(-1, CVAR_STRING));
        seen.push_back(target->GetArg(target->GetArgCount(), CVAR_STRING));
        seen.push_back(target->GetArg(0, 7));
    }, nullptr, nullptr, 0));

    EXPECT_EQ(CMDERR_NONE, system->Execute("probe 5 2.5"));
    ASSERT_EQ(6u, seen.size());
    EXPECT_EQ(2, seen[0].asInt);
    EXPECT_EQ(5, seen[1].asInt);
    EXPECT_EQ(2.5f, seen[2].asFloat);
    EXPECT_EQ(nullptr, seen[3].asString);
    EXPECT_EQ(nullptr, seen[4].asString);
    EXPECT_EQ(nullptr, seen[5].asString);

    seen.clear();
    EXPECT_EQ(CMDERR_NONE, system->Execute("probe"));
    EXPECT_EQ(0, seen[0].asInt);
    EXPECT_EQ(0, seen[1].asInt);
}

// These lines hold only quotes, only backslashes, only high bytes, a 257-byte name, or trailing
// spaces. Their return codes are not checked, only the token positions after each one.
TEST_F(Execute, AnyByteStringIsSafe) {
    AddRecordingCommand("e");
    AddCvar("v", CVAR_STRING, CvarFromString(""));
    const std::string lines[] = {
        "e " + std::string(255, '"'),
        "e " + std::string(255, '\\'),
        "v " + std::string(255, '\xff'),
        std::string(257, '\x80'),
        "e" + std::string(256, ' '),
    };
    for (const std::string& line : lines) {
        system->Execute(line.c_str());
        ExpectTokensInsideBuffer();
    }
    // All 128 one-letter words must reach the handler as separate arguments.
    std::string manyWords = "e";
    for (int i = 0; i < 128; ++i) manyWords += " w";
    EXPECT_EQ(CMDERR_NONE, system->Execute(manyWords.c_str()));
    EXPECT_EQ(128u, calls.back().size());
}

}  // namespace
