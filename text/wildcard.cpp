/*
 * Matches names against wildcard patterns and finds parts of text, with SameLetter folding only
 * A-Z onto a-z.
 */
#include "text/wildcard.h"

#include <cstddef>

namespace text {

namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetter(char a, char b) { return FoldCase(a) == FoldCase(b); }

}  // namespace

bool MatchesWildcard(const char* pattern, const char* name) {
    // Points just past the last star. On a mismatch the pattern goes back there and the name moves
    // on by one character.
    const char* restart = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            ++pattern;
            if (*pattern == '\0') return true;
            restart = pattern;
        } else if (*pattern == '?' || SameLetter(*pattern, *name)) {
            ++pattern;
            ++name;
        } else if (restart == nullptr) {
            return false;
        } else {
            pattern = restart;
            if (SameLetter(*pattern, *name)) ++pattern;
            ++name;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

bool ContainsIgnoringCase(const char* text, const char* part) {
    if (text == nullptr || part == nullptr) return false;
    // Every start position is tried, up to and including the NUL of text, so an empty part is
    // found even in an empty text.
    for (; ; ++text) {
        size_t i = 0;
        while (part[i] != '\0' && SameLetter(text[i], part[i])) ++i;
        if (part[i] == '\0') return true;
        if (*text == '\0') return false;
    }
}

}  // namespace text
