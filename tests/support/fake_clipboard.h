// A clipboard that holds whatever text the test puts there.
#ifndef QUORVEL_TESTS_FAKE_CLIPBOARD_H
#define QUORVEL_TESTS_FAKE_CLIPBOARD_H

#include <string>

#include "kernel/clipboard.h"

class FakeClipboard final : public IClipboard {
public:
    std::string Text() override {
        ++reads;
        return text;
    }

    std::string text;
    int reads = 0;
};

#endif
