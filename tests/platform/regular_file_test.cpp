/*
 * Tests platform::IsRegularFile, IsRegularFileOrAbsent and OpenRegularFile. Before each test the
 * fixture rebuilds a temporary folder holding one five-byte file, and it deletes the folder
 * afterwards. Only an existing regular file passes both checks, a missing name passes only the
 * absent-allowing one, and opening is limited by length. On Windows a named pipe must be judged
 * without being connected to.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/regular_file.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/write_file.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

class RegularFile : public ::testing::Test {
protected:
    RegularFile() {
        // Removing first clears whatever an earlier run left behind, so absent.cfg really is
        // missing.
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteFile(file, "echo\n");
    }
    ~RegularFile() override { fs::remove_all(folder); }

    const std::string folder = ::testing::TempDir() + "regular-file";
    const std::string file = folder + "/regular.cfg";
    const std::string absent = folder + "/absent.cfg";
};

TEST_F(RegularFile, OnlyAFileOnDiskIs) {
    // Every path NoRegularFiles builds in the folder is something other than a regular file, and
    // each must fail both checks.
    for (const std::string& path : NoRegularFiles(folder)) {
        EXPECT_FALSE(platform::IsRegularFile(path.c_str())) << path;
        EXPECT_FALSE(platform::IsRegularFileOrAbsent(path.c_str())) << path;
    }
    const struct {
        std::string path;
        bool regular, regularOrAbsent;
    } cases[] = {
        {file, true, true},
        {absent, false, true},
        {::testing::TempDir(), false, false},
        {".", false, false},
        {"", false, false},
    };
    // The temporary folder, "." and the empty string all fail both checks, so a folder or a blank
    // name is never taken as absent.
    for (const auto& c : cases) {
        EXPECT_EQ(c.regular, platform::IsRegularFile(c.path.c_str())) << c.path;
        EXPECT_EQ(c.regularOrAbsent, platform::IsRegularFileOrAbsent(c.path.c_str())) << c.path;
    }
    EXPECT_FALSE(platform::IsRegularFile(nullptr));
    EXPECT_FALSE(platform::IsRegularFileOrAbsent(nullptr));
}

TEST_F(RegularFile, OpensOnlyARegularFileWithinItsLength) {
    const struct {
        std::string path;
        int64_t maxLength;
        bool opened;
    } cases[] = {
        {file, 5, true},  // "echo\n"
        {file, 4, false},
        {absent, 5, false},
        {folder, 5, false},
    };
    // Five bytes open under a limit of 5 but not under 4, so a file exactly at the limit is
    // accepted.
    for (const auto& c : cases) {
        std::FILE* opened = platform::OpenRegularFile(c.path.c_str(), "rb", c.maxLength);
        EXPECT_EQ(c.opened, opened != nullptr) << c.path << " " << c.maxLength;
        if (opened != nullptr) std::fclose(opened);
    }
}

#if defined(_WIN32)
// Opening a pipe by its name would take the instance its server offers.
TEST_F(RegularFile, APipeIsNotOpenedToBeLookedAt) {
    const char* name = "\\\\.\\pipe\\quorvel-regular-file-test";
    HANDLE server = CreateNamedPipeA(name, PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 64, 64, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, server);
    // While no client has opened the pipe, ConnectNamedPipe on this nonblocking server reports
    // ERROR_PIPE_LISTENING. Seeing that afterwards shows IsRegularFile decided without opening the
    // pipe.
    EXPECT_FALSE(platform::IsRegularFile(name));
    EXPECT_FALSE(ConnectNamedPipe(server, nullptr));
    EXPECT_EQ(static_cast<DWORD>(ERROR_PIPE_LISTENING), GetLastError());  // still waiting for its first client
    CloseHandle(server);
}
#endif

}  // namespace
