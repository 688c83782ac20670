// The checks of one run: each one that does not hold is printed on a line
// of its own, and the run fails when any did not.
#ifndef QUORVEL_TESTS_HOOK_CHECK_LIST_H
#define QUORVEL_TESTS_HOOK_CHECK_LIST_H

#include <cstdio>
#include <string>

class CheckList {
public:
    bool Expect(bool holds, const std::string& what) {
        if (!holds) {
            std::printf("FAIL: %s\n", what.c_str());
            std::fflush(stdout);
            ++failures;
        }
        return holds;
    }
    int Failures() const { return failures; }

private:
    int failures = 0;
};

#endif
