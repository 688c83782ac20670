// The wildcard rule of every listing and completion: '*' matches any run,
// '?' any one character, letters A-Z and a-z compare without regard to case
// (other bytes exactly). One pass: after a mismatch past a star the pattern
// resumes after that star, the name position the star took is never tried
// again, and a '?' right after the star compares there as a plain character.
#ifndef QUORVEL_TEXT_WILDCARD_H
#define QUORVEL_TEXT_WILDCARD_H

namespace text {

bool MatchesWildcard(const char* pattern, const char* name);

// True when text holds part, letters A-Z and a-z compared as the wildcard
// match compares them; a null text holds nothing, an empty part is in every
// text.
bool ContainsIgnoringCase(const char* text, const char* part);

}  // namespace text

#endif
