/*
 * Tests CmdSystem::Tokenize, which splits a line into a command name and arguments in a fixed
 * 260-byte token buffer. It also tests ArgIndexAtCursor, which tells which word a cursor is in.
 * The cases cover quoting, escaped quotes, empty and unterminated arguments and leading spaces.
 * The limits are then pushed with the argument count, long lines and random lines, to show that
 * tokens never leave the buffer.
 */
#include <random>
#include <string>
#include <vector>

#include "tests/support/cmd_system_fixture.h"

namespace {

struct TokenCase {
    const char* line;
    const char* name;
    std::vector<std::string> arguments;
};

// Reads each argument back as a string through GetArg with CVAR_STRING, in index order.
std::vector<std::string> Arguments(const CmdSystem& system) {
    std::vector<std::string> arguments;
    for (int32_t i = 0; i < system.GetArgCount(); ++i) arguments.emplace_back(system.GetArg(i, CVAR_STRING).asString);
    return arguments;
}

using Tokenizer = CmdSystemTest;

TEST_F(Tokenizer, SplitsLinesIntoNameAndArguments) {
    // Only spaces split words: a tab stays inside one. A leading space makes the name empty.
    // Quotes join the text around them into one word, a trailing empty pair is dropped, and
    // backslash-quote inside a word gives a literal quote.
    const TokenCase cases[] = {
        {"echo", "echo", {}},
        {"echo hello world", "echo", {"hello", "world"}},
        {"echo \"hello world\"", "echo", {"hello world"}},
        {"echo  hello   world ", "echo", {"hello", "world"}},
        {"echo a\tb", "echo", {"a\tb"}},
        {" echo", "", {"echo"}},
        {"\"echo\" x", "\"echo\"", {"x"}},
        {"bind a \"+move; jump\"", "bind", {"a", "+move; jump"}},
        {"echo ab\"c d\"e f", "echo", {"abc de", "f"}},
        {"echo \"\" x", "echo", {"", "x"}},
        {"echo x \"\"", "echo", {"x"}},
        {"echo \"  text\"", "echo", {"", "text"}},
        {"echo say\\\"hi\\\"", "echo", {"say\"hi\""}},
        {"echo \\\" x", "echo", {"", "x"}},  // escaped quote outside a word: an empty argument
        {"echo \\\"x", "echo", {"x"}},       // it starts no word
        {"echo \"unterminated text", "echo", {"unterminated text"}},
        {"exec \"my dir\\file.cfg\"", "exec", {"my dir\\file.cfg"}},
        {"echo \xe9t\xe9 \xff", "echo", {"\xe9t\xe9", "\xff"}},
        {"echo ", "echo", {}},
    };
    for (const TokenCase& c : cases) {
        system->Tokenize(c.line);
        EXPECT_STREQ(c.name, system->CommandName()) << c.line;
        EXPECT_EQ(c.arguments, Arguments(*system)) << c.line;
    }
}

TEST_F(Tokenizer, StopsCountingAt255Arguments) {
    // Only empty arguments (one byte each) can reach the limit before the
    // 260-byte buffer is full.
    std::string empties = "e";
    for (int i = 0; i < 300; ++i) empties += " \"\"";
    system->Tokenize((empties + " ").c_str());
    EXPECT_EQ(CmdSystem::kMaxArguments, system->GetArgCount());

    // Words of one letter take two bytes each: the buffer holds 129 of them.
    std::string words = "e";
    for (int i = 0; i < 300; ++i) words += " a";
    system->Tokenize(words.c_str());
    // The name "e" and its terminator take 2 bytes and 129 words take 258 bytes, which fills the
    // 260-byte buffer exactly.
    EXPECT_EQ(129, system->GetArgCount());
    EXPECT_STREQ("a", system->GetArg(128, CVAR_STRING).asString);
}

TEST_F(Tokenizer, NoLineWritesPastTheTokenBuffer) {
    // Under AddressSanitizer an overrun of the 260-byte buffer would abort.
    const std::string shapes[] = {
        std::string(1000, 'x'),
        "e " + std::string(1000, 'x'),
        "e " + std::string(1000, '"'),
        "e " + std::string(1000, '\\'),
        std::string(1000, ' '),
    };
    // Keeps the buffer's address, so the random rounds can check that the name is still written at
    // the start of the same buffer.
    const char* const buffer = system->CommandName();
    for (const std::string& line : shapes) {
        system->Tokenize(line.c_str());
        ExpectTokensInsideBuffer();
    }
    std::string pairs = "e";
    for (int i = 0; i < 400; ++i) pairs += " \\\"";
    system->Tokenize(pairs.c_str());
    ExpectTokensInsideBuffer();

    // The fixed seed makes the random lines repeat on every run. The alphabet mixes separators,
    // quotes, backslashes, a semicolon and high bytes, in lines of up to 599 characters.
    std::mt19937 random(1234);
    const char alphabet[] = {' ', '"', '\\', 'a', '\t', '\x80', '\xff', ';'};
    for (int round = 0; round < 3000; ++round) {
        std::string line(random() % 600, ' ');
        for (char& c : line) c = alphabet[random() % sizeof alphabet];
        system->Tokenize(line.c_str());
        ASSERT_EQ(buffer, system->CommandName());
        ExpectTokensInsideBuffer();
    }
}

struct CursorCase {
    const char* line;
    uint32_t cursor;
    int32_t wordIndex;
};

// A word counts only once a space outside quotes ends it, and a cursor past the end stops at the
// end.
TEST(ArgIndexAtCursor, CountsWholeWordsBeforeTheCursor) {
    const CursorCase cases[] = {
        {"echo", 0, 0},
        {"echo", 4, 0},
        {"echo ", 5, 1},
        {"echo hello", 7, 1},
        {"echo hello ", 11, 2},
        {"echo  hello", 6, 1},
        {"exec \"my dir\" x", 10, 1},  // the space inside quotes ends no word
        {"exec \"my dir\" x", 14, 2},
        {"a \\\" b", 5, 1},
        {" echo", 1, 0},
        {"echo x", 100, 1},  // a cursor beyond the end stops at the end
    };
    for (const CursorCase& c : cases)
        EXPECT_EQ(c.wordIndex, CmdSystem::ArgIndexAtCursor(c.line, c.cursor)) << c.line << " @" << c.cursor;
}

}  // namespace
