/*
 * Tests platform::AppendReport in the first of platform::ReportFolders. Appends go to the report
 * file until it has passed the limit, when it is kept under the old name and a new one begins.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/report_file.h"
#include "tests/support/read_file.h"

namespace {

TEST(ReportFile, AppendsAndKeepsOneOlderFileOnceTooLong) {
    const std::string folder = platform::ReportFolders().front();
    const std::string path = folder + "report-test.log", old = folder + "report-test.old.log";
    std::remove(path.c_str());
    std::remove(old.c_str());
    EXPECT_EQ(path, platform::AppendReport("report-test.log", "report-test.old.log", "first\n", 8));
    EXPECT_EQ(path, platform::AppendReport("report-test.log", "report-test.old.log", "second\n", 8));
    EXPECT_EQ("first\nsecond\n", ReadFile(path));
    // The file holds 13 bytes against a limit of 8, so this append moves it to the old name. At 6
    // bytes it still took the second append.
    platform::AppendReport("report-test.log", "report-test.old.log", "third\n", 8);
    EXPECT_EQ("third\n", ReadFile(path));
    EXPECT_EQ("first\nsecond\n", ReadFile(old));
    std::remove(path.c_str());
    std::remove(old.c_str());
}

}  // namespace
