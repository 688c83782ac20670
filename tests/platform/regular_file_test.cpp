#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/regular_file.h"
#include "tests/support/write_file.h"

namespace {

TEST(RegularFile, OnlyAFileOnDiskIs) {
    const std::string file = ::testing::TempDir() + "regular-file.cfg";
    const std::string directory = ::testing::TempDir() + "regular-file-directory";
    WriteFile(file, "echo\n");
    std::filesystem::create_directories(directory);
    const struct {
        std::string path;
        bool regular;
    } cases[] = {
        {file, true},
        {directory, false},
        {::testing::TempDir(), false},
        {".", false},
        {"no-such-file.cfg", false},
        {"NUL", false},        // a device on Windows, no file elsewhere
        {"/dev/null", false},  // a device on POSIX, no file on Windows
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.regular, platform::IsRegularFile(c.path.c_str())) << c.path;
    EXPECT_FALSE(platform::IsRegularFile(nullptr));
    std::remove(file.c_str());
    std::filesystem::remove(directory);
}

}  // namespace
