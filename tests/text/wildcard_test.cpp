/*
 * Checks MatchesWildcard against a table. '*' takes any run of characters, including none, and '?'
 * takes exactly one. Only ASCII letters compare without case. An empty pattern matches nothing,
 * and the whole name must be used up.
 */
#include <gtest/gtest.h>

#include "text/wildcard.h"

namespace {

TEST(Wildcard, OnePassWithoutBacktracking) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"con_*", "con_alpha", true},
        {"*", "anything", true},
        {"c?n*", "con_posx", true},
        {"?nife", "Knife", true},
        {"k*y", "Key", true},
        {"", "echo", false},
        {"*ab", "aab", true},
        {"*aab", "aaab", false},  // the skipped position is never retried
        {"ECHO*", "echo", true},
        {"echo", "ECHO", true},
        {"echo", "echoes", false},
        {"knife", "Knife ", false},
        {"echo*", "ech", false},
        {"e**", "echo", true},
        {"?", "", false},
        {"*", "", true},
        {"*x*", "abc", false},
        {"*b*", "abc", true},
        {"a*c", "abbbc", true},
        {"*?b", "xab", false},  // '?' at the restart point compares as a plain character
        {"\xe9*", "\xe9t\xe9", true},
        {"\xc9*", "\xe9t\xe9", false},  // only A-Z and a-z fold
        {"[", "[", true},
    };
    // Each row is checked alone, and the stream names the pattern and name of any row that fails.
    for (const auto& c : cases)
        EXPECT_EQ(c.matches, text::MatchesWildcard(c.pattern, c.name)) << c.pattern << " vs " << c.name;
}

}  // namespace
