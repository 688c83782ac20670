#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <vector>

#include "plugin/alias_table.h"
#include "tests/support/allocation_counter.h"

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

}  // namespace
