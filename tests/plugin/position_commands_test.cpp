// The position commands as a player types them, on the simulated game of
// build 1, whose cars keep their position at another offset than build 0's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plugin/game_access.h"
#include "tests/plugin/parlow_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace gamedata;
using parlow::WriteVector;
using Lines = std::vector<std::string>;

// The two heading lines listpositions prints before its rows.
const Lines kListHeader = {"  id            description", "  --            -----------"};

// Each test gets a fresh temporary directory for position files, removed again when the test ends.
class Positions : public ParlowTest {
protected:
    // Builds that test side by side each have their own directory.
    Positions()
        : directory(fs::path(::testing::TempDir()) / ("parlow-positions-" + std::to_string(std::random_device{}()))) {
        // Clears anything left under the same name, so later checks with fs::is_empty see only
        // this test's files.
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    ~Positions() override { fs::remove_all(directory); }

    // Full path of a file in the test directory, as the commands take it.
    std::string Path(const char* name) const { return (directory / name).string(); }
    // Reads a whole file as text, for comparing what savepositions wrote.
    std::string ReadText(const char* name) const {
        std::ifstream file(directory / name);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The three floats at offset of object index.
    std::vector<float> At(uint32_t index, uint32_t offset) const {
        // x, y and z are three floats 4 bytes apart, read at the given offset.
        return {Float(index, offset), Float(index, offset + 4), Float(index, offset + 8)};
    }

    // listpositions' rows for the (id, description) pairs, with the count.
    static Lines Listed(const std::vector<std::pair<uint32_t, std::string>>& rows) {
        // Each row has the id right-aligned in four places after six spaces and the description in
        // double quotes; the count line follows even for an empty list, as " 0 match(es)".
        Lines lines = kListHeader;
        for (const auto& [id, description] : rows) {
            char row[200];
            std::snprintf(row, sizeof row, "      %4u      \"%s\"", id, description.c_str());
            lines.push_back(row);
        }
        lines.push_back(" " + std::to_string(rows.size()) + " match(es)");
        return lines;
    }

    const fs::path directory;
};

TEST_F(Positions, UsageTextsAndErrorsChangeNothing) {
    // 128 characters, one over the 127 a description may hold.
    const std::string tooLong(128, 'd');
    // Each case lists every line the command should print; an empty list means it prints nothing.
    const std::pair<std::string, Lines> cases[] = {
        {"getpos", {"Usage: getpos <id>"}},
        {"setpos 0",
         {"Usage: setpos <id> <posid>", "Usage: setpos <id> <axis> <value>", "Usage: setpos <id> <x> <y> <z>"}},
        {"loadpositions", {"Usage: loadpositions <file>"}},
        {"savepositions", {"Usage: savepositions <file>"}},
        {"addposition 0", {"Usage: addposition <id> <desc>"}},
        {"updateposition 0", {"Usage: updateposition <id> <posid>"}},
        {"editposition 0", {"Usage: editposition <posid> <desc>"}},
        {"deleteposition", {"Usage: deleteposition <posid>"}},
        {"getpos 1", {"Object not found!"}},  // an empty entry
        {"getpos 7", {"Object not found!"}},  // the count
        {"getpos 5", {"Object must be of type actor or car! (9)"}},
        {"setpos -2 0", {"Object not found!"}},
        {"setpos 7 1 2 3", {"Object not found!"}},
        {"addposition 1 here", {"Object not found!"}},
        {"addposition 99 " + tooLong, {"Object not found!"}},  // the object is looked up first
        {"addposition 0 " + tooLong, {"Description string must not exceed 127 characters!"}},
        {"updateposition 7 0", {"Object not found!"}},
        {"editposition 0 " + tooLong, {"Description string must not exceed 127 characters!"}},
        {"editposition 99 " + tooLong, {"Description string must not exceed 127 characters!"}},
        // The file keeps a description between double quotes: one inside would cut it short.
        {"addposition 0 \"bank \\\"north\\\" door\"", {"Description string must not contain double quotes!"}},
        {"editposition 0 a\\\"b", {"Description string must not contain double quotes!"}},
        {"loadpositions " + Path("missing.txt"), {"Unable to open " + Path("missing.txt") + "!"}},
        {"loadpositions " + directory.string(), {"Unable to open " + directory.string() + "!"}},
        {"savepositions " + Path("none/p.txt"), {"Unable to open " + Path("none/p.txt") + "!"}},
        {"savepositions " + directory.string(), {"Unable to open " + directory.string() + "!"}},
        // Position ids out of range, negative ones included, do nothing.
        {"setpos 0 1", {}},
        {"setpos 0 -1", {}},
        {"updateposition 0 1", {}},
        {"updateposition 0 -1", {}},
        {"editposition 1 other", {}},
        {"deleteposition 1", {}},
        {"deleteposition -1", {}},
        {"setpos 0 1 2 3 4", {}},  // five arguments
    };
    // One entry, id 0, exists, so ids 1 and -1 are out of range rather than the list being empty.
    EXPECT_TRUE(Submit("addposition 2 kept").empty());
    const std::string before = game->Dump();
    // setpos with only an id prints all three usage forms; editposition checks the length before
    // the id, so id 99 reports the length, while addposition looks up the object first.
    for (const auto& c : cases) EXPECT_EQ(c.second, Submit(c.first)) << c.first;
    // None of the cases wrote to the game world.
    EXPECT_EQ(before, game->Dump());
    // The list still holds only kept: no failing command added, edited or deleted an entry.
    EXPECT_EQ(Listed({{0, "kept"}}), Submit("listpositions"));
    // No failing load or save left a file in the directory.
    EXPECT_TRUE(fs::is_empty(directory));
}

TEST_F(Positions, CommandsAreRegisteredInTheirOrderWithTheirDescriptions) {
    const std::set<std::string> names = {"setproperty", "getpos", "setpos", "loadpositions", "savepositions",
                                         "listpositions", "addposition", "updateposition", "editposition",
                                         "deleteposition", "purgepositions", "listobjects"};
    Lines listed;
    // cmdlist is filtered to its indented lines whose name, the text from the third character to
    // the next space, is in the set.
    for (const std::string& line : Submit("cmdlist")) {
        if (line.rfind("  ", 0) != 0) continue;
        // For "  getpos - Shows..." the next space is at 8, giving substr(2, 6) = getpos; "
        // listobjects" has no later space, so find returns npos and substr takes the rest.
        if (names.count(line.substr(2, line.find(' ', 2) - 2)) != 0) listed.push_back(line);
    }
    // Newest first.
    const Lines expected = {
        "  listobjects",
        "  purgepositions - Deletes all positions from position list",
        "  deleteposition - Deletes a position from position list",
        "  editposition - Edits a position description",
        "  updateposition - Updates a position entry",
        "  addposition - Adds position of a specific object to position list",
        "  listpositions - Lists positions currently in position list",
        "  savepositions - Saves positions to file",
        "  loadpositions - Loads positions from a file and appends them to current position list",
        "  setpos - Sets an actor's position",
        "  getpos - Shows an actor's position",
        "  setproperty - Sets a particular property of an actor",
    };
    // Both the order and the descriptions after the dash must match; listobjects prints no
    // description.
    EXPECT_EQ(expected, listed);
}

TEST_F(Positions, GetPosReadsActorsOnFootSeatedActorsAndCars) {
    // -1 gives object 0's position; the seated actor 4 prints 50 0 50, not car 3's field 55 1 60.
    const std::pair<const char*, const char*> cases[] = {
        {"getpos -1", "100.000000 0.000000 200.000000"},
        {"getpos 2", "110.000000 0.000000 200.000000"},
        {"getpos 3", "55.000000 1.000000 60.000000"},  // the car position field
        {"getpos 4", "50.000000 0.000000 50.000000"},  // the car's object position
        {"getpos 6", "300.000000 0.000000 300.000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(Lines{c.second}, Submit(c.first)) << c.first;
}

// Each form on an actor on foot (2), a seated actor (4, which moves its car
// 3) and a car (6). The axis form reads the position with the reader and
// writes it with the writer, so a seated actor's car gets its object
// position in its car position field, changed on the one axis.
TEST_F(Positions, SetPosInEachFormOnActorsAndCars) {
    // Build 1's car position offset, where writes to cars and to seated actors' cars land.
    const uint32_t carPosition = kCarFields[1].position;
    const struct {
        const char* command;
        uint32_t index, offset;  // where the write lands
        std::vector<float> expected;
    } cases[] = {
        {"setpos 2 0", 2, kObjectPosition, {1.5f, 2.0f, -3.25f}},
        {"setpos 2 x 7", 2, kObjectPosition, {7.0f, 0.0f, 200.0f}},
        {"setpos 2 y 7", 2, kObjectPosition, {110.0f, 7.0f, 200.0f}},
        {"setpos 2 z 7", 2, kObjectPosition, {110.0f, 0.0f, 7.0f}},
        {"setpos 2 w 7", 2, kObjectPosition, {110.0f, 0.0f, 200.0f}},
        {"setpos 2 X 7", 2, kObjectPosition, {110.0f, 0.0f, 200.0f}},  // lower case only
        {"setpos 2 4 5.5 -6", 2, kObjectPosition, {4.0f, 5.5f, -6.0f}},
        {"setpos 4 0", 3, carPosition, {1.5f, 2.0f, -3.25f}},
        {"setpos 4 y 7", 3, carPosition, {50.0f, 7.0f, 50.0f}},
        {"setpos 4 w 7", 3, carPosition, {50.0f, 0.0f, 50.0f}},
        {"setpos 4 4 5.5 -6", 3, carPosition, {4.0f, 5.5f, -6.0f}},
        {"setpos 6 0", 6, carPosition, {1.5f, 2.0f, -3.25f}},
        {"setpos 6 z -1", 6, carPosition, {300.0f, 0.0f, -1.0f}},
        {"setpos 6 4 5.5 -6", 6, carPosition, {4.0f, 5.5f, -6.0f}},
        {"setpos 5 1 2 3", 5, kObjectPosition, {1.0f, 2.0f, 3.0f}},  // any type
    };
    // Stored as position 0 through object 5; object 5 is then moved away, so setpos X 0 is shown
    // to use the stored entry.
    WriteVector(game->Object(5), kObjectPosition, {1.5f, 2.0f, -3.25f});
    EXPECT_TRUE(Submit("addposition 5 stored").empty());
    WriteVector(game->Object(5), kObjectPosition, {7.0f, 8.0f, 9.0f});
    // The world as it must be again once each case's written floats are put back.
    const std::string world = game->Dump();
    for (const auto& c : cases) {
        // Each case starts from this same world, since the loop restores the three floats it
        // checks.
        const std::vector<float> before = At(c.index, c.offset);
        EXPECT_TRUE(Submit(c.command).empty()) << c.command;
        // For setpos 4 w 7 no axis changes, yet car 3's field still receives the read position 50
        // 0 50 in place of 55 1 60.
        EXPECT_EQ(c.expected, At(c.index, c.offset)) << c.command;
        // Nothing else was written: the seated actor's own position stays.
        WriteVector(game->Object(c.index), c.offset, {before[0], before[1], before[2]});
        // Equal dumps after restoring the written floats show the command wrote nowhere else.
        EXPECT_EQ(world, game->Dump()) << c.command;
    }
}

TEST_F(Positions, EntriesAreAddedUpdatedEditedAndDeletedByTheirIds) {
    for (const char* command : {"addposition -1 start", "addposition 3 \"car park\"", "addposition 4 seat"})
        EXPECT_TRUE(Submit(command).empty()) << command;
    // Ids follow the order of adding, from 0; the quoted description keeps its space.
    EXPECT_EQ(Listed({{0, "start"}, {1, "car park"}, {2, "seat"}}), Submit("listpositions"));

    // Only object 2's x changes, to 9; updateposition 2 1 then stores (9, 0, 200) in entry 1.
    WriteField(game->Object(2), kObjectPosition, 9.0f);
    EXPECT_TRUE(Submit("updateposition 2 1").empty());
    EXPECT_TRUE(Submit("editposition 1 \"by the tree\"").empty());
    // Entry 1 now holds object 2's position, so object 0 moves there.
    EXPECT_TRUE(Submit("setpos 0 1").empty());
    EXPECT_EQ((std::vector<float>{9.0f, 0.0f, 200.0f}), At(0, kObjectPosition));

    // Deleting id 0 renumbers: "by the tree" becomes 0 and "seat" 1.
    EXPECT_TRUE(Submit("deleteposition 0").empty());
    EXPECT_EQ(Listed({{0, "by the tree"}, {1, "seat"}}), Submit("listpositions"));
    EXPECT_TRUE(Submit("setpos -1 1").empty());  // "seat", once id 2: the car's object position
    EXPECT_EQ((std::vector<float>{50.0f, 0.0f, 50.0f}), At(0, kObjectPosition));
    EXPECT_TRUE(Submit("deleteposition 1").empty());
    EXPECT_EQ(Listed({{0, "by the tree"}}), Submit("listpositions"));
    // purgepositions empties the list; the listing still prints its heading and a zero count.
    EXPECT_TRUE(Submit("purgepositions").empty());
    EXPECT_EQ(Listed({}), Submit("listpositions"));
    // With no entry 0 left, setpos 0 0 prints nothing, and object 0 stays where "seat" put it.
    EXPECT_TRUE(Submit("setpos 0 0").empty());
    EXPECT_EQ((std::vector<float>{50.0f, 0.0f, 50.0f}), At(0, kObjectPosition));
}

TEST_F(Positions, DescriptionsOfUpTo127CharactersAreTaken) {
    // 127 characters is the longest description, taken by addposition and editposition alike.
    const std::string longest(127, 'd');
    EXPECT_TRUE(Submit("addposition 0 " + longest).empty());
    EXPECT_TRUE(Submit("addposition 0 short").empty());
    // Entry 1, "short", is replaced by 126 e's and an f, exactly 127 characters.
    EXPECT_TRUE(Submit("editposition 1 " + std::string(126, 'e') + "f").empty());
    // 128 characters are refused and entry 0 keeps its text.
    EXPECT_EQ((Lines{"Description string must not exceed 127 characters!"}),
              Submit("editposition 0 " + longest + "d"));
    EXPECT_EQ(Listed({{0, longest}, {1, std::string(126, 'e') + "f"}}), Submit("listpositions"));
}

TEST_F(Positions, TheListGrowsPastSixteenEntries) {
    std::vector<std::pair<uint32_t, std::string>> rows;
    // Forty entries, more than the 16 a list takes before it first grows, all from object 2's
    // position.
    for (uint32_t id = 0; id < 40; ++id) {
        rows.emplace_back(id, "p" + std::to_string(id));
        EXPECT_TRUE(Submit("addposition 2 " + rows.back().second).empty());
    }
    EXPECT_EQ(Listed(rows), Submit("listpositions"));
    // Entry 33 holds object 2's position, so object 0's x becomes 110.
    EXPECT_TRUE(Submit("setpos -1 33").empty());
    EXPECT_EQ(110.0f, Float(0, kObjectPosition));
}

TEST_F(Positions, ListPositionsFiltersWithTheWildcardTestAsTyped) {
    // The descriptions differ in case and in what surrounds bank, to show how the pattern matches.
    for (const char* name : {"bank", "Bridge", "BANK", "riverbank", "banks", "b"})
        EXPECT_TRUE(Submit(std::string("addposition 0 ") + name).empty());
    // Matching ignores case and covers the whole description: * matches any run, ? one character,
    // and nothing is appended, so bank finds neither banks nor riverbank.
    const std::pair<const char*, std::vector<std::pair<uint32_t, std::string>>> cases[] = {
        {"listpositions", {{0, "bank"}, {1, "Bridge"}, {2, "BANK"}, {3, "riverbank"}, {4, "banks"}, {5, "b"}}},
        {"listpositions *", {{0, "bank"}, {1, "Bridge"}, {2, "BANK"}, {3, "riverbank"}, {4, "banks"}, {5, "b"}}},
        {"listpositions b*", {{0, "bank"}, {1, "Bridge"}, {2, "BANK"}, {4, "banks"}, {5, "b"}}},
        {"listpositions bank", {{0, "bank"}, {2, "BANK"}}},  // no star appended
        {"listpositions bAnK", {{0, "bank"}, {2, "BANK"}}},
        {"listpositions *bank", {{0, "bank"}, {2, "BANK"}, {3, "riverbank"}}},
        {"listpositions ?ank", {{0, "bank"}, {2, "BANK"}}},
        {"listpositions b???", {{0, "bank"}, {2, "BANK"}}},
        {"listpositions *e", {{1, "Bridge"}}},
        {"listpositions x*", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Listed(c.second), Submit(c.first)) << c.first;
}

TEST_F(Positions, SavedListsLoadBackAsTheyWere) {
    // A hand-written file: a ; comment, an entry, an empty line, an entry without description and
    // a bad line, numbered 0 to 4.
    std::ofstream(directory / "written.txt") << "; made by hand\n"
                                                "1.5 2 -3.25 \"bank\"\n"
                                                "\n"
                                                "4 5 6\n"
                                                "oops\n";
    EXPECT_EQ(Lines{"Error in line 4"}, Submit("loadpositions " + Path("written.txt")));
    // New entries go after the loaded ones, so ids 0 and 1 are the file's.
    for (const char* command : {"addposition -1 \"on foot\"", "addposition 3 car", "addposition 4 seated"})
        EXPECT_TRUE(Submit(command).empty());
    const Lines listed = Submit("listpositions");
    EXPECT_TRUE(Submit("savepositions " + Path("saved.txt")).empty());
    // Each entry is written as its three numbers with six decimals and its quoted description, an
    // empty one as "".
    const std::string saved = "1.500000 2.000000 -3.250000 \"bank\"\n"
                              "4.000000 5.000000 6.000000 \"\"\n"
                              "100.000000 0.000000 200.000000 \"on foot\"\n"
                              "55.000000 1.000000 60.000000 \"car\"\n"
                              "50.000000 0.000000 50.000000 \"seated\"\n";
    EXPECT_EQ(saved, ReadText("saved.txt"));

    EXPECT_TRUE(Submit("purgepositions").empty());
    EXPECT_EQ(Listed({}), Submit("listpositions"));
    // Loading the saved file into the emptied list gives the same listing.
    EXPECT_TRUE(Submit("loadpositions " + Path("saved.txt")).empty());
    EXPECT_EQ(listed, Submit("listpositions"));
    // Saving the reloaded list writes the same text again.
    EXPECT_TRUE(Submit("savepositions " + Path("again.txt")).empty());
    EXPECT_EQ(saved, ReadText("again.txt"));

    // Loading appends: the same entries again, after those there.
    EXPECT_TRUE(Submit("loadpositions " + Path("saved.txt")).empty());
    // Five saved entries loaded twice make 10.
    EXPECT_EQ(" 10 match(es)", Submit("listpositions").back());
    EXPECT_TRUE(Submit("savepositions " + Path("saved.txt")).empty());  // over the old file
    // Saving over the old file replaces its whole content with the ten entries.
    EXPECT_EQ(saved + saved, ReadText("saved.txt"));
}

TEST_F(Positions, FileNamesComplete) {
    // A single file in the directory, so the prefix sa completes to it alone.
    std::ofstream(directory / "saved.txt") << "1 2 3\n";
    for (const char* command : {"loadpositions ", "savepositions "}) {
        kernel.Console().SetInputLine((command + Path("sa")).c_str());
        kernel.Console().input.MoveCursorToEnd();
        Press(kKeyTab);
        // Both commands list the file under Files: and write its full path into the input line
        // between quotes.
        EXPECT_EQ((Lines{"Files:", "  \"" + Path("saved.txt") + "\"", " 1 match(es)"}), TakePrinted()) << command;
        EXPECT_EQ(command + ("\"" + Path("saved.txt") + "\""), kernel.Console().input.Text());
    }
}

}  // namespace
