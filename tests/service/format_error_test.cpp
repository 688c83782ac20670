#include <gtest/gtest.h>

#include <string>

#include "quorvel/format_error.h"

namespace {

std::string Formatted(CmdError code) {
    char text[64] = "untouched";
    QuorvelFormatError(code, text, sizeof text);
    return text;
}

// The SDK's way to a CmdError's text, from a plugin's side: the kernel's own
// words once Zelkor.dll is in the process, else the number.
TEST(FormatError, GivesTheKernelsTextWhereTheKernelIsLoaded) {
    char untouched[4] = "abc";
    QuorvelFormatError(CMDERR_EXISTS, untouched, 0);
    EXPECT_STREQ("abc", untouched);
    if (QuorvelFindFormatMessage() == nullptr) {
        EXPECT_EQ("Error 4", Formatted(CMDERR_NOT_FOUND));
    }
#ifdef _WIN32
    // Loaded outside the game, the kernel stays inert. It lies in bin/
    // beside the tests' folder.
    char program[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    ASSERT_TRUE(length > 0 && length < MAX_PATH);
    std::string kernel(program, length);
    kernel = kernel.substr(0, kernel.find_last_of("\\/")) + "\\..\\bin\\Zelkor.dll";
    ASSERT_NE(nullptr, LoadLibraryA(kernel.c_str())) << kernel;
    ASSERT_NE(nullptr, QuorvelFindFormatMessage());
    EXPECT_EQ("Cmd/Cvar not found!", Formatted(CMDERR_NOT_FOUND));
    char cut[4];
    QuorvelFormatError(CMDERR_NOT_FOUND, cut, sizeof cut);
    EXPECT_STREQ("Cmd", cut);
#endif
}

}  // namespace
