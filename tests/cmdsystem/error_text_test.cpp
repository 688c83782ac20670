/*
 * Checks VFormatMessage, which writes the text for a CmdError code into a caller's buffer. Each
 * known code gives a fixed message, and unknown codes, negative ones included, give "Invalid Error
 * Code!". The text is cut to fit the given size.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kernel/cmdsystem/error_text.h"

namespace {

struct MessageCase {
    CmdError code;
    const char* text;
};

TEST(VFormatMessage, GivesTheTextOfEveryCode) {
    const MessageCase cases[] = {
        {0, "No Error!"},
        {1, "Unable to allocate memory!"},
        {2, "String is too long!"},
        {3, "Invalid name specified!"},
        {4, "Cmd/Cvar not found!"},
        {5, "Cmd/Cvar exists already!"},
        {6, "Cmd/Cvar is protected!"},
        {7, "Invalid memory address specified!"},
        {8, "Invalid type specified!"},
        {9, "Invalid Error Code!"},
        {10, "File not found!"},
        {11, "Invalid Error Code!"},
        {-1, "Invalid Error Code!"},
        {INT32_MIN, "Invalid Error Code!"},
    };
    for (const MessageCase& c : cases) {
        char buffer[kErrorMessageSize];
        VFormatMessage(c.code, buffer, sizeof buffer);
        EXPECT_STREQ(c.text, buffer) << "code " << c.code;
    }
}

TEST(VFormatMessage, CutsToTheBufferAndLeavesItAloneWithoutRoom) {
    char buffer[8] = "untouch";
    VFormatMessage(4, buffer, 4);
    EXPECT_STREQ("Cmd", buffer);
    // A size of 4 writes three characters and a terminator, so the bytes after index 3 keep the
    // old text: index 5 still holds the 'c' of "untouch".
    EXPECT_EQ('c', buffer[5]);

    std::strcpy(buffer, "untouch");
    VFormatMessage(4, buffer, 0);
    EXPECT_STREQ("untouch", buffer);

    VFormatMessage(4, buffer, 1);
    EXPECT_STREQ("", buffer);

    VFormatMessage(4, nullptr, 100);  // nothing to write to: nothing happens
}

}  // namespace
