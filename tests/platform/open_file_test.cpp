/*
 * Tests the platform file helpers on open streams and on names. FileLength, TruncateFile and
 * FlushToDisk are run on a temporary file, on the null device and on null, and a flush is made to
 * fail under a file-size limit. Then a file in a folder named in Cyrillic and Chinese is created,
 * moved, opened, appended to, listed and followed by its UTF-8 name. The OpenFile fixture owns one
 * temporary path and removes it as each test ends.
 */
#include "platform/open_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/directory_listing.h"
#include "platform/move_file.h"
#include "platform/regular_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/write_file.h"

namespace {

#if defined(_WIN32)
// The null device opens as a stream with no length, so FileLength must give -1 for it on either
// platform.
constexpr const char* kNullDevice = "NUL";
#else
constexpr const char* kNullDevice = "/dev/null";
#endif

class OpenFile : public ::testing::Test {
protected:
    // The destructor also runs when an ASSERT ends the test early, so a failed test leaves no file
    // for the next one.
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
    // Cutting to 4 keeps "0123". The refused negative length must leave those 4 bytes alone, as
    // the check after fclose shows.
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
        // The 45 bytes written above are still in the stream's buffer, so the flush inside this
        // scope is their first write against the 10-byte cap and must report false. The cap is
        // lifted before fclose.
        const FileSizeLimit limit(10);
        EXPECT_FALSE(platform::FlushToDisk(file));
    }
    std::fclose(file);
}
#endif

// A game folder the ANSI code page cannot spell (Windows' narrow functions
// would see question marks): names are UTF-8, and every way a file is
// reached by name reaches it.
TEST(FileNames, ANameOutsideTheAnsiCodePageIsReachedEveryWay) {
    const ScratchFolder scratch("file-names");
    const std::string folder = scratch.Path("Игра 游戏");
    ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(folder)));
    const std::string made = folder + "/new.cfg", moved = folder + "/Позиции.txt";

    // Each helper below is given the UTF-8 name, so one that went through a narrow code-page
    // function would not find the file.
    std::FILE* file = platform::CreateNewFile(made.c_str());
    ASSERT_NE(nullptr, file);
    std::fputs("echo one\n", file);
    std::fclose(file);
    EXPECT_TRUE(platform::IsRegularFile(made.c_str()));
    EXPECT_TRUE(platform::MoveFileOver(made.c_str(), moved.c_str()));
    EXPECT_TRUE(platform::IsRegularFileOrAbsent(moved.c_str()));

    // A limit of 100 bytes is well above the 9 written, so the open must succeed.
    file = platform::OpenRegularFile(moved.c_str(), "r", 100);
    ASSERT_NE(nullptr, file);
    char line[16] = {};
    EXPECT_NE(nullptr, std::fgets(line, sizeof line, file));
    std::fclose(file);
    EXPECT_STREQ("echo one\n", line);

    // Opening for append only proves the name can be opened this way; nothing is written.
    file = platform::OpenFile(moved.c_str(), "ab");
    ASSERT_NE(nullptr, file);
    std::fclose(file);
    std::vector<std::string> listed;
    // The pattern must match just the moved file, and the listing hands back bare names rather
    // than paths.
    platform::ListDirectory((folder + "/*.txt").c_str(), [&listed](const char* name) { listed.push_back(name); });
    EXPECT_EQ(std::vector<std::string>{"Позиции.txt"}, listed);
    char target[512];
    // LinkTarget may return a longer path, so only the tail of what it gives is compared with the
    // name.
    ASSERT_TRUE(platform::LinkTarget(moved.c_str(), target, sizeof target));
    const std::string followed = target;
    EXPECT_EQ("Позиции.txt", followed.substr(followed.size() - std::strlen("Позиции.txt"))) << followed;
}

}  // namespace
