#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "plugin/alias_table.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/write_file.h"

namespace {

using parlow::AliasTable;

// Out of memory the table must stay whole: the plugin's commands and its
// completion go on with the aliases it had.
TEST(AliasTable, RunningOutOfMemoryLeavesTheTableAsItWas) {
    AliasTable table;
    ASSERT_TRUE(table.Add("taxi", "taxi00.i3d"));
    ASSERT_TRUE(table.Add("van", "van00.i3d"));  // the list's room is full
    bool threw = false;
    std::vector<const char*> names{"unset"};
    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    std::fputs("\"bus\" \"bus01.i3d\"\n", file);
    std::rewind(file);
    bool loaded = true;
    {
        // The record can be made, the room for it cannot.
        NoMemory noMemory(1);
        try {
            table.Add("truck", "truck00.i3d");
        } catch (const std::bad_alloc&) {
            threw = true;
        }
    }
    {
        NoMemory noMemory;
        loaded = table.Load(file, [](int) {});
        names = table.Names();
    }
    std::fclose(file);
    EXPECT_TRUE(threw);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(nullptr, table.Find("truck"));
    EXPECT_EQ(nullptr, table.Find("bus"));
    EXPECT_STREQ("taxi00.i3d", table.Find("taxi"));
    ASSERT_TRUE(table.Add("truck", "truck00.i3d"));
    EXPECT_STREQ("truck00.i3d", table.Find("truck"));
    EXPECT_EQ(3u, table.Names().size());
}

TEST(AliasTable, BucketsFirstDefinitionsAndOrder) {
    EXPECT_EQ(48u, AliasTable::Bucket("ab"));  // (97*134 ^ 98) + (98*134 ^ 0) = 26096
    AliasTable table;
    EXPECT_TRUE(table.Add("taxi", "a.i3d"));
    EXPECT_FALSE(table.Add("taxi", "b.i3d"));
    EXPECT_TRUE(table.Add("bus", "c.i3d"));
    EXPECT_STREQ("a.i3d", table.Find("taxi"));
    EXPECT_EQ(nullptr, table.Find("TAXI"));
    const std::vector<const char*> names = table.Names();
    ASSERT_EQ(2u, names.size());
    EXPECT_STREQ("taxi", names[0]);
    EXPECT_STREQ("bus", names[1]);
}

TEST(AliasTable, LinesOfTheFile) {
    const std::string longLine = "\"long\" \"long.i3d\" " + std::string(400, 'x');
    WriteFile("alias-lines.txt", "\"a\" \"a.i3d\"\r\n;\"b\" \"b.i3d\"\n\"c\"\n" + longLine + "\n  \"d\" \"d.i3d\"\n\"e\"\t\"e.i3d\"\n");
    std::FILE* file = std::fopen("alias-lines.txt", "r");
    ASSERT_NE(nullptr, file);
    AliasTable table;
    std::vector<int> errors;
    table.Load(file, [&](int line) { errors.push_back(line); });
    std::fclose(file);
    std::remove("alias-lines.txt");
    EXPECT_STREQ("a.i3d", table.Find("a"));  // a CR LF line
    EXPECT_EQ(nullptr, table.Find("b"));
    EXPECT_STREQ("long.i3d", table.Find("long"));  // one line, however long
    EXPECT_STREQ("e.i3d", table.Find("e"));
    EXPECT_EQ((std::vector<int>{2, 4}), errors);  // "c" alone; "d" does not begin the line
}

#if !defined(_WIN32)
// Windows' C library reads a write-only stream as an empty one, not an error.
TEST(AliasTable, AStreamThatCannotBeReadLeavesTheTable) {
    AliasTable table;
    table.Add("taxi", "a.i3d");
    const std::string path = ::testing::TempDir() + "alias-write-only.txt";
    std::FILE* writeOnly = std::fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, writeOnly);
    EXPECT_FALSE(table.Load(writeOnly, [](int) {}));
    std::fclose(writeOnly);
    std::remove(path.c_str());
    EXPECT_STREQ("a.i3d", table.Find("taxi"));
}
#endif

}  // namespace
