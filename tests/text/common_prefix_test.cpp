/*
 * Tests text::CommonPrefix, which narrows a caller's buffer to the beginning that every folded
 * name shares. Each case fills a buffer with 'z' and folds its names in order. After each Fold it
 * checks that the returned length matches the buffer's string. At the end it checks the text,
 * Length(), and the untouched byte at size.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "text/common_prefix.h"

namespace {

using text::CommonPrefix;
using Letters = CommonPrefix::Letters;

// size is the buffer size given to CommonPrefix, terminator included: size 4 keeps at most 3
// characters, as in "lon".
struct FoldCase {
    Letters letters;
    size_t size;
    std::vector<const char*> names;
    const char* expected;
};

TEST(CommonPrefix, KeepsWhatEveryNameShares) {
    const Letters exact = Letters::kExact;
    const Letters anyCase = Letters::kIgnoringCase;
    const FoldCase cases[] = {
        {anyCase, 127, {"con_posx", "con_posy", "CON_WIDTH"}, "con_"},  // the spelling of the first
        {anyCase, 127, {"con_posx", "con_posx_longer"}, "con_posx"},
        {anyCase, 127, {"con_posx", "echo", "exec"}, ""},                // cut to nothing stays empty
        {anyCase, 127, {"restart", "reinit", "version", "rebind"}, ""},
        {anyCase, 127, {"", "abc"}, ""},
        {anyCase, 127, {"abc", "ABD"}, "ab"},
        {exact, 127, {"abc", "ABD"}, ""},
        {exact, 127, {"Exec", "Echo", "Exit"}, "E"},
        {exact, 127, {"Exec", "echo", "Exec"}, ""},
        {anyCase, 127, {"\xe9t\xe9", "\xc9t\xe9"}, ""},                  // only A-Z fold
        {anyCase, 127, {"[a", "{a"}, ""},
        {anyCase, 4, {"longname"}, "lon"},
        {anyCase, 4, {"longname", "lo"}, "lo"},
        {anyCase, 4, {"lo", "longname"}, "lo"},
        {exact, 1, {"x"}, ""},
        {exact, 127, {}, ""},                                             // nothing folded, emptied
    };
    for (const FoldCase& c : cases) {
        char buffer[128];
        // The 'z' filler shows up any byte written past the terminator or past size.
        std::memset(buffer, 'z', sizeof buffer);
        CommonPrefix common(buffer, c.size, c.letters);
        std::string trace;
        for (const char* name : c.names) {
            // The trace names the names folded so far, so a failing check shows which fold went
            // wrong.
            trace += std::string(name) + " ";
            const size_t length = common.Fold(name);
            EXPECT_EQ(std::strlen(buffer), length) << trace;
        }
        EXPECT_STREQ(c.expected, buffer) << trace;
        EXPECT_EQ(std::strlen(c.expected), common.Length()) << trace;
        EXPECT_EQ('z', buffer[c.size]) << trace;  // nothing written past the size
    }
}

// A null buffer or a size of 0 returns 0 from Fold and writes nothing. The "abc" buffer stays
// intact.
TEST(CommonPrefix, WithoutABufferKeepsNothing) {
    CommonPrefix none(nullptr, 10, Letters::kExact);
    EXPECT_EQ(0u, none.Fold("x"));
    char buffer[4] = "abc";
    CommonPrefix empty(buffer, 0, Letters::kExact);
    EXPECT_EQ(0u, empty.Fold("x"));
    EXPECT_STREQ("abc", buffer);
}

}  // namespace
