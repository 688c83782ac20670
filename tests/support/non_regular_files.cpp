/*
 * Supplies paths that are not regular files, and makes files of a chosen length for tests of large
 * inputs.
 */
#include "tests/support/non_regular_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

std::vector<std::string> NoRegularFiles(const std::string& folder) {
#if defined(_WIN32)
    return {folder, "NUL", "con.cfg", "COM1", "LPT1.txt", "\\\\.\\pipe\\quorvel-no-such-pipe"};
#else
    const std::string fifo = folder + "/fifo";
    // A failed mkfifo is reported but the list is still returned, so the FIFO path may then name
    // nothing.
    EXPECT_EQ(0, mkfifo(fifo.c_str(), 0600)) << fifo;
    return {folder, fifo, "/dev/zero", "/dev/null"};
#endif
}

void MakeLongFile(const std::string& path, int64_t length) {
    std::ofstream(path, std::ios::binary).flush();
    std::error_code error;
    // The file is first made empty, then resize_file sets its length without writing the bytes.
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(length), error);
    EXPECT_FALSE(error) << path << ": " << error.message();
}
