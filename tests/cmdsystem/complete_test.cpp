#include <cstring>
#include <string>
#include <vector>

#include "tests/support/cmd_system_fixture.h"

namespace {

std::vector<int32_t> completerCalls;
void RecordCompletion(int32_t index) { completerCalls.push_back(index); }

class Complete : public CmdSystemTest {
protected:
    Complete() {
        completerCalls.clear();
        AddRecordingCommand("exec", &RecordCompletion);
        AddRecordingCommand("echo");
        AddCvar("con_posx", CVAR_INT, CvarZero());
        AddCvar("con_posy", CVAR_INT, CvarZero());
        AddCvar("con_width", CVAR_INT, CvarZero());
    }

    void Tab(const char* line, uint32_t cursor) {
        printed.cursor = cursor;
        system->Complete(line);
    }
};

TEST_F(Complete, NameUnderCursorListsMatchesAndCompletesTheCommonPrefix) {
    Tab("CON", 3);
    const std::vector<std::string> listed = {"  con_width  0", "  con_posy  0", "  con_posx  0", " 3 match(es)"};
    EXPECT_EQ(listed, printed.lines);
    EXPECT_EQ(std::vector<std::string>{"con_"}, printed.completions);
}

TEST_F(Complete, CompletesOnlyWhatEveryMatchShares) {
    // Listed newest first: con_width, con_posy, con_posx, echo, exec.
    const struct {
        const char* line;
        std::vector<std::string> completions;
    } cases[] = {
        {"*", {}},            // con_ and e share nothing, and exec must not fill it again
        {" ", {}},            // an empty name matches everything
        {"?o", {"con_"}},     // only the con_ names
        {"?x", {"exec"}},     // one match completes whole
        {"?c*", {"echo"}},
        {"E", {"e"}},         // echo and exec share their first letter
        {"*c", {}},           // every name, exec last
        {"*o?", {"con_"}},    // echo ends at its o
    };
    for (const auto& c : cases) {
        printed.completions.clear();
        Tab(c.line, static_cast<uint32_t>(std::strlen(c.line)));
        EXPECT_EQ(c.completions, printed.completions) << '"' << c.line << '"';
    }
}

TEST_F(Complete, NoMatchCompletesNothing) {
    Tab("zz", 2);
    EXPECT_EQ(std::vector<std::string>{" 0 match(es)"}, printed.lines);
    EXPECT_TRUE(printed.completions.empty());
}

TEST_F(Complete, ArgumentGoesToTheCommandsCompleter) {
    Tab("exec ", 5);
    Tab("exec a b", 8);
    Tab("echo ", 5);        // no completer
    Tab("nothing x", 9);    // not registered
    Tab("con_posx 1", 10);  // a cvar has no completer
    EXPECT_EQ((std::vector<int32_t>{0, 1}), completerCalls);
    EXPECT_TRUE(printed.lines.empty());
}

TEST_F(Complete, IgnoresEmptyAndOverlongLines) {
    Tab("", 0);
    Tab(nullptr, 0);
    const std::string longest(CmdSystem::kMaxCompletionLength, 'c');
    Tab(longest.c_str(), 1);
    EXPECT_EQ(std::vector<std::string>{" 0 match(es)"}, printed.lines);
    Tab((longest + "c").c_str(), 1);
    EXPECT_EQ(1u, printed.lines.size());
}

TEST_F(Complete, AnyLineIsSafe) {
    const std::string lines[] = {std::string(256, '"'), std::string(256, '\\'), "exec " + std::string(251, ' '),
                                 std::string(256, '\xff'), "\\\"\\\"\\\""};
    for (const std::string& line : lines) {
        for (uint32_t cursor : {0u, 1u, 100u, 255u, 256u, 1000u}) {
            Tab(line.c_str(), cursor);
            ExpectTokensInsideBuffer();
        }
    }
}

}  // namespace
