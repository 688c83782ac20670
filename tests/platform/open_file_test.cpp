#include "platform/open_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/file_size_limit.h"
#include "tests/support/write_file.h"

namespace {

#if defined(_WIN32)
constexpr const char* kNullDevice = "NUL";
#else
constexpr const char* kNullDevice = "/dev/null";
#endif

class OpenFile : public ::testing::Test {
protected:
    ~OpenFile() override { std::remove(path.c_str()); }

    std::string Contents() const { return ReadFile(path); }

    const std::string path = ::testing::TempDir() + "open-file.txt";
};

TEST_F(OpenFile, LengthCutAndFlush) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(0, platform::FileLength(file));
    std::fputs("0123456789", file);
    EXPECT_TRUE(platform::FlushToDisk(file));
    EXPECT_EQ("0123456789", Contents());  // out of the stream's buffer while it is open
    EXPECT_EQ(10, platform::FileLength(file));
    EXPECT_TRUE(platform::TruncateFile(file, 4));
    EXPECT_EQ(4, platform::FileLength(file));
    EXPECT_FALSE(platform::TruncateFile(file, -1));
    std::fclose(file);
    EXPECT_EQ("0123", Contents());
    std::FILE* device = std::fopen(kNullDevice, "rb");
    ASSERT_NE(nullptr, device);
    EXPECT_EQ(-1, platform::FileLength(device));
    std::fclose(device);
    EXPECT_EQ(-1, platform::FileLength(nullptr));
    EXPECT_FALSE(platform::TruncateFile(nullptr, 0));
    EXPECT_FALSE(platform::FlushToDisk(nullptr));
}

#if !defined(_WIN32)
TEST_F(OpenFile, AFlushThatCannotWriteFails) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fputs("more than the ten bytes the disk has room for", file);
    {
        const FileSizeLimit limit(10);
        EXPECT_FALSE(platform::FlushToDisk(file));
    }
    std::fclose(file);
}
#endif

}  // namespace
