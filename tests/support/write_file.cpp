/*
 * Writes bytes to path in binary mode, and fails the test if it cannot.
 */
#include "tests/support/write_file.h"

#include <gtest/gtest.h>

#include <cstdio>

void WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // ASSERT_NE returns from this function on failure, so fclose runs only on an opened file.
    ASSERT_NE(nullptr, file) << path;
    EXPECT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), file)) << path;
    std::fclose(file);
}
