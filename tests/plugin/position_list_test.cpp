// The position list and its file without a game, so that the file's line
// endings and its replacement on save are tested on Windows too.
#include "plugin/plugin_state.h"
#include "plugin/position_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "platform/regular_file.h"
#include "tests/support/fake_console.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/non_regular_files.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using parlow::PositionList;

// Descriptions of all entries in id order, for comparing a list's content in one assertion.
Lines Descriptions(const PositionList& list) {
    Lines descriptions;
    for (uint32_t id = 0; id < list.Count(); ++id) descriptions.push_back(list[id].description);
    return descriptions;
}

TEST(PositionList, GrowsBySixteenEntriesWhenFull) {
    PositionList list;
    // An empty list holds no storage until its first append.
    EXPECT_EQ(0u, list.Capacity());
    for (uint32_t i = 0; i < 33; ++i) {
        ASSERT_TRUE(list.Append({static_cast<float>(i), 0.0f, 0.0f}, "p"));
        // Capacity rises in steps of 16 when a full list takes an entry: 16 for entries 0 to 15,
        // 32 from entry 16, 48 at entry 32.
        EXPECT_EQ((i / 16 + 1) * 16, list.Capacity()) << "entry " << i;
    }
    // Entries appended before the growths keep their values: entry 32's x is still 32.
    EXPECT_EQ(32.0f, list[32].position.x);
    list.Clear();
    EXPECT_EQ(0u, list.Count());
    // Clear drops the storage with the entries: capacity is back to 0.
    EXPECT_EQ(0u, list.Capacity());
}

TEST(PositionList, AListThatCannotGrowTakesNothing) {
    PositionList list(20);  // room for one growth of 16, not two
    for (uint32_t i = 0; i < 16; ++i) ASSERT_TRUE(list.Append({0.0f, 0.0f, 0.0f}, "p"));
    // The seventeenth append would need a second growth of 16; it fails, and the list keeps its 16
    // entries and its capacity.
    EXPECT_FALSE(list.Append({1.0f, 2.0f, 3.0f}, "seventeenth"));
    EXPECT_EQ(16u, list.Count());
    EXPECT_EQ(16u, list.Capacity());
}

TEST(PositionList, RemovingMovesLaterIdsDownByOne) {
    const struct {
        uint32_t removed;
        Lines left;
    } cases[] = {
        {0, {"b", "c", "d"}},
        {1, {"a", "c", "d"}},
        {3, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        PositionList list;
        for (const char* name : {"a", "b", "c", "d"}) list.Append({0.0f, 0.0f, 0.0f}, name);
        // Each case starts from a, b, c, d; removing an id moves every later entry down one, so
        // ids stay contiguous from 0.
        list.Remove(c.removed);
        EXPECT_EQ(c.left, Descriptions(list)) << c.removed;
    }
}

TEST(PositionList, DescriptionsAreCutToTheirField) {
    PositionList list;
    const std::string longest(127, 'a');
    // A 130-character description keeps its first 127 characters.
    list.Append({0.0f, 0.0f, 0.0f}, (longest + "bcd").c_str());
    // A null description is stored as an empty one.
    list.Append({0.0f, 0.0f, 0.0f}, nullptr);
    EXPECT_EQ((Lines{longest, ""}), Descriptions(list));
}

class PositionFile : public ::testing::Test {
protected:
    // Builds that test side by side each have their own directory.
    PositionFile()
        : directory(fs::path(::testing::TempDir()) /
                    ("parlow-position-file-" + std::to_string(std::random_device{}()))) {
        fs::remove_all(directory);
        fs::create_directories(directory);
        // Points the shared plugin state at the fake console, so LoadPositions and SavePositions
        // print into console.lines.
        parlow::plugin.console = &console;
    }
    ~PositionFile() override {
        // Resets the shared state, so no later test prints into this fixture's console once it is
        // gone.
        parlow::plugin = parlow::PluginState{};
        fs::remove_all(directory);
    }

    std::string Path(const char* name) const { return (directory / name).string(); }

    // Writes bytes as they are: line ends included, no translation.
    std::string WriteBytes(const char* name, const std::string& bytes) const {
        // Binary mode keeps \r\n and a missing final line break exactly as written, on Windows
        // too.
        std::ofstream(directory / name, std::ios::binary) << bytes;
        return Path(name);
    }
    std::string ReadText(const char* name) const {
        std::ifstream file(directory / name);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // What loading the file printed.
    Lines Load(const std::string& path) {
        // Cleared first, so each call returns only the lines this load printed.
        console.lines.clear();
        parlow::LoadPositions(path.c_str(), list);
        return console.lines;
    }
    Lines Save(const std::string& path) {
        console.lines.clear();
        parlow::SavePositions(path.c_str(), list);
        return console.lines;
    }

    const fs::path directory;
    FakeConsole console;
    PositionList list;
};

TEST_F(PositionFile, IsWrittenOneEntryALineWithSixDecimals) {
    list.Append({1.5f, 2.0f, -3.25f}, "bank");
    list.Append({0.0f, 1e6f, -0.0000004f}, "");
    list.Append({3.0e38f, 0.0f, 0.0f}, "far away");
    EXPECT_TRUE(Save(Path("saved.txt")).empty());
    // Six decimals: 1e6 prints as 1000000.000000, -0.0000004 rounds to -0.000000 keeping its sign,
    // and 3e38 prints every digit of the float's exact value.
    EXPECT_EQ("1.500000 2.000000 -3.250000 \"bank\"\n"
              "0.000000 1000000.000000 -0.000000 \"\"\n"
              "300000000549775575777803994281145270272.000000 0.000000 0.000000 \"far away\"\n",
              ReadText("saved.txt"));
}

TEST_F(PositionFile, LinesAreScannedAsTheirNumbersAndTheirQuotedDescription) {
    const std::string path = WriteBytes("lines.txt",
                                        "1 2 3 \"bank\"\n"
                                        "  -4.5\t5e1 6   \"Bridge over\" trailing\n"
                                        "7 8 9\n"
                                        "7 8 9 no quote\n"
                                        "1 2 3 \"open to the end\n"
                                        "1 2 3 \"\"\n"
                                        "1 2 3 \"" + std::string(200, 'd') + "\"\n");
    // None of these lines is an error.
    EXPECT_TRUE(Load(path).empty());
    // Spaces and tabs both separate numbers; text after the closing quote is ignored; without a
    // quote the description is empty; an unclosed quote runs to the line's end; 200 characters are
    // cut to 127.
    EXPECT_EQ((Lines{"bank", "Bridge over", "", "", "open to the end", "", std::string(127, 'd')}),
              Descriptions(list));
    // -4.5 and 5e1 read as floats, 5e1 giving 50.
    EXPECT_EQ(-4.5f, list[1].position.x);
    EXPECT_EQ(50.0f, list[1].position.y);
    EXPECT_EQ(6.0f, list[1].position.z);
}

TEST_F(PositionFile, LineNumbersCountCommentsAndEmptyLinesFromZero) {
    const std::string path = WriteBytes("numbered.txt",
                                        "; comment\n"     // 0
                                        "1 2\n"           // 1
                                        "\n"              // 2
                                        "1 2 3 \"a\"\n"   // 3
                                        "x 2 3 \"b\"\n"   // 4
                                        " \n"             // 5: blank is not empty
                                        ";1 2 3 \"c\"\n"  // 6
                                        "4 5 6 \"d\"");   // 7, no line break
    // Lines count from 0, comments and empty ones included: 1 has two numbers, 4 starts with x, 5
    // holds a space and so is not skipped; 6 is a comment though numbers follow its ;, and 7 loads
    // without a final break.
    EXPECT_EQ((Lines{"Error in line 1", "Error in line 4", "Error in line 5"}), Load(path));
    EXPECT_EQ((Lines{"a", "d"}), Descriptions(list));
}

TEST_F(PositionFile, WindowsLineEndsReadAsTheirLines) {
    const std::string path = WriteBytes("windows.txt",
                                        "; comment\r\n"
                                        "\r\n"
                                        "1 2 3 \"bank\"\r\n"
                                        "4 5 6\r\n"
                                        "7 8 9 \"open\r\n"
                                        "bad\r\n"
                                        "1 1 1 \"last\"\r\n");
    EXPECT_EQ(Lines{"Error in line 5"}, Load(path));
    EXPECT_EQ((Lines{"bank", "", "open", "last"}), Descriptions(list));
}

// 510 characters fit a line, its line break not counted; the rest of a
// longer one must not load as a line of its own.
TEST_F(PositionFile, ALineLongerThanFiveHundredTenCharactersIsAnError) {
    // 12 characters of entry and 498 spaces make exactly 510.
    const std::string whole = "1 2 3 \"fits\"" + std::string(510 - 12, ' ');
    // Cut after 510 characters, its rest would read as an entry.
    const std::string tooLong = "1 2 3 \"" + std::string(503, 'a') + "4 5 6 \"bogus\"";
    // Up to where 4 5 6 "bogus" begins, tooLong is 7 + 503 = 510 characters.
    const std::string path = WriteBytes("long.txt", whole + "\n" +               // 0
                                                        whole + "\r\n" +         // 1
                                                        tooLong + "\n" +         // 2
                                                        whole + " \n" +          // 3: 511
                                                        ";" + tooLong + "\n" +   // 4: a long comment
                                                        "7 8 9 \"after\"\n");    // 5
    EXPECT_EQ((Lines{"Error in line 2", "Error in line 3"}), Load(path));
    // The two fitting lines and after load; the too-long lines add nothing.
    EXPECT_EQ((Lines{"fits", "fits", "after"}), Descriptions(list));
}

TEST_F(PositionFile, LoadingAppendsAndStopsWhereTheListCannotGrow) {
    list.Append({0.0f, 0.0f, 0.0f}, "kept");
    std::string text;
    for (int i = 0; i < 20; ++i) text += "1 2 3 \"p" + std::to_string(i) + "\"\n";
    const std::string path = WriteBytes("many.txt", text + "bad line\n");
    EXPECT_EQ(Lines{"Error in line 20"}, Load(path));
    // The 20 loaded entries come after kept, making 21.
    EXPECT_EQ(21u, list.Count());
    EXPECT_EQ("kept", Descriptions(list).front());

    // A list limited to 16 entries, loaded from a file with 20.
    PositionList small(16);
    console.lines.clear();
    parlow::LoadPositions(path.c_str(), small);
    // Nothing after the refused entry is read: the bad line is not reported.
    EXPECT_EQ(Lines{"Error allocating memory for position entry!"}, console.lines);
    // The entries read before the refusal stay in the list.
    EXPECT_EQ(16u, small.Count());
}

TEST_F(PositionFile, WhatIsNoRegularFileOfSensibleLengthIsNotOpened) {
    // Paths of things that are not regular files, plus a missing file, one over the length limit
    // and an empty path.
    std::vector<std::string> paths = NoRegularFiles(directory.string());
    paths.insert(paths.end(), {Path("missing.txt"), Path("too-long.txt"), std::string()});
    // One byte over platform::kMaxTextFileLength is enough to be refused.
    MakeLongFile(Path("too-long.txt"), platform::kMaxTextFileLength + 1);
    for (const std::string& path : paths) EXPECT_EQ(Lines{"Unable to open " + path + "!"}, Load(path));
    // No entry was added by any of them.
    EXPECT_EQ(0u, list.Count());
}

TEST_F(PositionFile, SavingReplacesTheWholeFileAndLeavesNothingBeside) {
    // 4000 bytes of old content, far more than the new text, so any leftover would show.
    const std::string path = WriteBytes("saved.txt", std::string(4000, 'x'));
    list.Append({1.0f, 2.0f, 3.0f}, "new");
    EXPECT_TRUE(Save(path).empty());
    // Only the new line remains.
    EXPECT_EQ("1.000000 2.000000 3.000000 \"new\"\n", ReadText("saved.txt"));
    list.Clear();
    EXPECT_TRUE(Save(path).empty());
    // An empty list saves an empty file rather than leaving the old one.
    EXPECT_EQ("", ReadText("saved.txt"));
    // Only saved.txt is left in the directory, no second file.
    EXPECT_EQ(1, std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

TEST_F(PositionFile, ASaveWhereNoFileBelongsChangesNothing) {
    list.Append({1.0f, 2.0f, 3.0f}, "new");
    fs::create_directories(directory / "a directory");
    // A directory, a path whose folder does not exist and an empty path, plus a FIFO where the
    // platform has them.
    std::vector<std::string> cases = {Path("a directory"), Path("no such directory/positions.txt"), ""};
#if !defined(_WIN32)
    // A named pipe, which a save must not open as its target.
    ASSERT_EQ(0, mkfifo(Path("fifo").c_str(), 0600));
    cases.push_back(Path("fifo"));
#endif
    for (const std::string& path : cases) EXPECT_EQ(Lines{"Unable to open " + path + "!"}, Save(path)) << path;
    // Nothing was created inside the directory named as the target.
    EXPECT_TRUE(fs::is_empty(directory / "a directory"));
    // Only what the test made: nothing put in place of the FIFO, no partial file beside.
    for (const auto& entry : fs::directory_iterator(directory))
        EXPECT_TRUE(entry.path().filename() == "a directory" || fs::is_fifo(entry.status())) << entry.path();
}

#if !defined(_WIN32)
// A disk that fills up while saving.
TEST_F(PositionFile, ASaveThatCannotWriteKeepsTheOldFile) {
    const std::string old = "1.000000 1.000000 1.000000 \"old\"\n";
    const std::string path = WriteBytes("positions.txt", old);
    for (int i = 0; i < 100; ++i) list.Append({1.0f, 2.0f, 3.0f}, "new");
    {
        // Limited to the old file's size, a hundred entries cannot be written in full; the limit
        // is scoped to this block.
        const FileSizeLimit limit(old.size());
        // The failure is reported as a write error, not as an open error.
        EXPECT_EQ(Lines{"Unable to write " + path + "!"}, Save(path));
    }
    // The old content stays whole, and no unfinished file remains beside it.
    EXPECT_EQ(old, ReadText("positions.txt"));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}
#endif

TEST_F(PositionFile, TheNewFileNeverTakesTheNameOfAnother) {
    // Names a save might pick for its new file, taken by the user's files.
    const char* const taken[] = {"positions.txt.saving", "positions.txt.saving1"};
    // Both names hold the user's own content before the save.
    for (const char* name : taken) WriteBytes(name, "mine\n");
    list.Append({1.0f, 2.0f, 3.0f}, "new");
    EXPECT_TRUE(Save(Path("positions.txt")).empty());
    EXPECT_EQ("1.000000 2.000000 3.000000 \"new\"\n", ReadText("positions.txt"));
    // Neither file was overwritten or removed.
    for (const char* name : taken) EXPECT_EQ("mine\n", ReadText(name)) << name;
    // Three files: the two taken names and positions.txt.
    EXPECT_EQ(3, std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

// A positions file kept elsewhere behind a link stays behind it, the link a link.
TEST_F(PositionFile, ASaveThroughALinkWritesWhereItLeads) {
    // The links cover a relative link, a link to a link, an absolute link to a file that does not
    // exist yet, and a relative target resolved from the link's own folder.
    fs::create_directories(directory / "elsewhere");
    WriteBytes("elsewhere/real.txt", "old\n");
    const struct {
        const char* link;
        std::string target;
        const char* written;
    } cases[] = {
        {"relative.txt", "elsewhere/real.txt", "elsewhere/real.txt"},
        {"chain.txt", "relative.txt", "elsewhere/real.txt"},
        {"absolute.txt", Path("elsewhere/absolute.txt"), "elsewhere/absolute.txt"},  // made by the save
        {"elsewhere/up.txt", "../up-target.txt", "up-target.txt"},                  // from the link's folder
    };
    for (const auto& c : cases) {
        std::error_code error;
        fs::create_symlink(c.target, directory / c.link, error);
        // Where links cannot be made, the whole test is skipped.
        if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
    }
    list.Append({1.0f, 2.0f, 3.0f}, "new");
    for (const auto& c : cases) {
        EXPECT_TRUE(Save(Path(c.link)).empty()) << c.link;
        // The link itself is still a symbolic link after the save.
        EXPECT_TRUE(fs::is_symlink(directory / c.link)) << c.link;
        // The text lands in the file the link chain leads to.
        EXPECT_EQ("1.000000 2.000000 3.000000 \"new\"\n", ReadText(c.written)) << c.link;
    }
}

}  // namespace
