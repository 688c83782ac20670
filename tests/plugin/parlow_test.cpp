/*
 * Drives the plugin through console commands on a simulated game world and checks both the printed
 * lines and the game memory the commands touch. Each fixture builds its world for one build
 * number: each of 0 to 2 for EveryBuild, and 2 with an empty world for EmptyWorld. Submit returns
 * what a command printed, while Word, Float and Dump read the world back. Tests that must show a
 * command changed nothing compare Dump before and after it. Frame-driven movement is run through
 * ClosedFrame with a measured frame length, and completion through the console input line and the
 * tab key.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gamedata/game_versions.h"
#include "plugin/game_access.h"
#include "tests/plugin/parlow_fixture.h"

namespace {

using namespace gamedata;
using Lines = std::vector<std::string>;

class EveryBuild : public ParlowTest, public ::testing::WithParamInterface<int> {
protected:
    // GetParam() is usable in the constructor, so the world handed to ParlowTest is built for the
    // build under test.
    EveryBuild() : ParlowTest(GetParam()) {}
};

// setmoney and move have a handler per build: a wrong choice reaches for
// another build's game record or camera, which this world does not have.
TEST_P(EveryBuild, TheRunningBuildsHandlersAreRegistered) {
    // The money lands in the game record's field, read back as a signed 32-bit value; success
    // prints nothing.
    EXPECT_TRUE(Submit("setmoney 77").empty());
    EXPECT_EQ(77, ReadField<int32_t>(game->Record(), kRecordMoney));
    // The camera's forward vector gets x 1 and, at 8 bytes in, z 0, so forward movement runs along
    // x.
    WriteField(GamePointer(kAddresses[GetParam()].cameraForward), 0, 1.0f);  // looking along x now
    WriteField(GamePointer(kAddresses[GetParam()].cameraForward), 8, 0.0f);
    ClosedFrame(33);  // a frame of 33 ms measured, so move steps by pl_speed
    Press(kKeyToggle);
    EXPECT_TRUE(Submit("move 2 f").empty());
    // The expected 111 is object 2's x after one pl_speed step along the camera's x.
    EXPECT_NEAR(111.0f, Float(2, kObjectPosition), 1e-3);
    EXPECT_EQ(Lines{"parlowversion is \"Parlow Plugin v1.2.100.1 x86\""}, Submit("parlowversion"));
    // Giving the version variable a value is refused with the protected message.
    EXPECT_EQ(Lines{"Cmd/Cvar is protected! (parlowversion x)"}, Submit("parlowversion x"));
}

// Each of builds 0, 1 and 2 runs the whole EveryBuild suite in a world made for it.
INSTANTIATE_TEST_SUITE_P(Builds, EveryBuild, ::testing::Values(0, 1, 2));

using Parlow = ParlowTest;

TEST_F(Parlow, ListObjectsShowsNonEmptyEntriesByIndexAndFiltersOnTheLowByte) {
    // Formats a row as listobjects prints it: the index right-aligned in three places, the type
    // text as passed (already padded to two characters) and the object's game address in eight hex
    // digits.
    auto row = [&](uint32_t index, const char* type) {
        char line[64];
        std::snprintf(line, sizeof line, "  %3u       %s          0x%08X", index, type, GameAddress(game->Object(index)));
        return std::string(line);
    };
    const Lines header = {"  id        type        address", "  --        ----        -------"};
    Lines all = header;
    // Entry 1 is empty and left out, so rows are keyed by index rather than by place in the
    // listing; six of the seven entries show.
    for (const auto& [index, type] : std::vector<std::pair<uint32_t, const char*>>{
             {0, " 2"}, {2, "27"}, {3, " 4"}, {4, "27"}, {5, " 9"}, {6, " 4"}})
        all.push_back(row(index, type));
    all.push_back(" 6 Object(s)");
    EXPECT_EQ(all, Submit("listobjects"));
    // A filter of 0 lists everything, the same as no argument.
    EXPECT_EQ(all, Submit("listobjects 0"));
    const Lines cars = {header[0], header[1], row(3, " 4"), row(6, " 4"), " 2 Object(s)"};
    EXPECT_EQ(cars, Submit("listobjects 4"));
    // 260 is 0x104; only its low byte, 4, is compared, so it selects the same two objects as 4.
    EXPECT_EQ(cars, Submit("listobjects 260"));
    // No object has type 3: the header and a zero count still print.
    EXPECT_EQ((Lines{header[0], header[1], " 0 Object(s)"}), Submit("listobjects 3"));
}

TEST_F(Parlow, UsageTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"setmoney", "Usage: setmoney <value>"},
        {"move", "Usage: move <id> <dir>"},
        {"+move", "Usage: +move <id> <dir>"},
        {"-move", "Usage: -move <dir>"},
        {"giveweapon 0 1 knife 1", "Usage: giveweapon <id> <slot> <weapon> <loaded> <pocket>"},
        {"cycleweapon 0", "Usage: cycleweapon <id> <slot>"},
        {"setammo 0 1 2", "Usage: setammo <id> <slot> <loaded> <pocket>"},
        {"setnumofitems 0", "Usage: setnumofitems <id> <num>"},
        {"listinventory", "Usage: listinventory <id>"},
        {"clearinventory", "Usage: clearinventory <id>"},
        {"getproperties", "Usage: getproperties <id>"},
        {"setproperty 0 health", "Usage: setproperty <id> <prop> <value>"},
    };
    // The world is dumped before and after, so any usage path that wrote to the game would make
    // the dumps differ.
    const std::string before = game->Dump();
    // Each command lacks arguments for its form, so only its usage line prints; streaming c.first
    // names the failing case.
    for (const auto& c : cases) EXPECT_EQ(Lines{c.second}, Submit(c.first)) << c.first;
    EXPECT_EQ(before, game->Dump());
}

TEST_F(Parlow, LookupAndArgumentErrorsChangeNothing) {
    // Lookup fails for an empty entry, for 7 (the entry count) and for -2, while -1 elsewhere in
    // these tests reaches object 0.
    const std::pair<const char*, const char*> cases[] = {
        {"getproperties 1", "Object not found!"},   // an empty entry
        {"getproperties 7", "Object not found!"},   // the count
        {"getproperties -2", "Object not found!"},
        {"getproperties 3", "Object must be of type actor! (4)"},
        {"move 5 f", "Object must be of type actor! (9)"},
        {"giveweapon 0 12 knife 1 1", "Invalid Slot! (12)"},
        {"giveweapon 0 -1 knife 1 1", "Invalid Slot! (-1)"},
        {"giveweapon 0 1 laser 1 1", "Weapon laser not found!"},
        {"cycleweapon 0 12", "Invalid Slot! (12)"},
        {"cycleweapon 0 -1", "Invalid Slot! (4294967295)"},
        {"setammo 0 12 1 1", "Invalid Slot! (12)"},
        {"setnumofitems 0 6", "Actor cannot have more than 5 items!"},
        {"setnumofitems 0 -1", "Actor cannot have more than 5 items!"},
        {"setproperty 0 luck 1", "Invalid property! (luck)"},
        {"+move 0 q", "Invalid direction! (q)"},
        {"+move 0", "Invalid direction! ()"},
        {"-move 0 q", "Invalid direction! (q)"},
        {"-move f", "Invalid direction! ()"},  // the letter comes from the second argument
    };
    const std::string before = game->Dump();
    // cycleweapon prints a slot of -1 as 4294967295, the same bits read unsigned, while giveweapon
    // prints -1; setnumofitems gives its limit message for -1 as for 6.
    for (const auto& c : cases) EXPECT_EQ(Lines{c.second}, Submit(c.first)) << c.first;
    EXPECT_TRUE(Submit("move 0 F").empty());  // move takes lower case only
    EXPECT_EQ(before, game->Dump());
}

TEST_F(Parlow, WeaponsAndPropertiesAreFoundInAnyCase) {
    // Quoting keeps the two-word name one argument and it matches in any case; -1 reaches object
    // 0, whose slot 2 gets weapon id 9, 7 loaded and 21 in the pocket.
    EXPECT_TRUE(Submit("giveweapon -1 2 \"cOLT 1911\" 7 21").empty());
    // Slots lie kActorSlotSize bytes apart from kActorSlots; within one, the weapon id, loaded and
    // pocket counts are 32-bit words at +0, +4 and +8.
    const uint32_t slot2 = kActorSlots + 2 * kActorSlotSize;
    EXPECT_EQ(9u, Word(0, slot2));
    EXPECT_EQ(7u, Word(0, slot2 + 4));
    EXPECT_EQ(21u, Word(0, slot2 + 8));
    // setammo changes only the two counts; the listing below still names Colt 1911 in slot 2.
    EXPECT_TRUE(Submit("setammo 0 2 3 4").empty());
    EXPECT_EQ(3u, Word(0, slot2 + 4));
    EXPECT_EQ(4u, Word(0, slot2 + 8));
    EXPECT_TRUE(Submit("setproperty 2 hEALTHlEGr 0.25").empty());
    // Properties are consecutive floats in the order getproperties prints them: Strength 0, Health
    // 1, HealthHandL 2, HealthHandR 3, HealthLegL 4, HealthLegR 5, so hEALTHlEGr lands 4 * 5 bytes
    // in.
    EXPECT_EQ(0.25f, Float(2, kActorProperties + 4 * 5));
    EXPECT_TRUE(Submit("setnumofitems 2 5").empty());
    EXPECT_EQ(5u, Word(2, kActorItemCount));

    // Only occupied slots are listed: slot 0 holds the world's Colt Detective Special with 6 and
    // 30, slot 2 what was given above; names are right-aligned in their column.
    const Lines inventory = {
        "  Slot  Weapon/Item                   Loaded  Pocket",
        "  ----  --------------------------    ------  ------",
        "   0        Colt Detective Special     6       30",
        "   2                     Colt 1911     3        4",
    };
    EXPECT_EQ(inventory, Submit("listinventory -1"));
    WriteField<uint32_t>(game->Object(0), slot2, 99);  // an id the game made up
    // An id with no weapon name prints ? in the name column, while its counts still show.
    EXPECT_EQ("   2                             ?     3        4", Submit("listinventory 0").back());
    EXPECT_TRUE(Submit("clearinventory 0").empty());
    // The check covers kActorSlotCount * 4 consecutive words from kActorSlots, ids and counts
    // alike.
    for (uint32_t word = 0; word < kActorSlotCount * 4; ++word) EXPECT_EQ(0u, Word(0, kActorSlots + 4 * word));
}

TEST_F(Parlow, PropertiesArePrintedInOneBlock) {
    // Object 4's sixteen properties are all 1, printed with six decimals under a heading, the four
    // limb healths indented one space, with an empty line last.
    const Lines expected = {"Properties:", "Strength: 1.000000", "Health: 1.000000", " HealthHandL: 1.000000",
                            " HealthHandR: 1.000000", " HealthLegL: 1.000000", " HealthLegR: 1.000000",
                            "Reactions: 1.000000", "Speed: 1.000000", "Aggressivity: 1.000000",
                            "Intelligence: 1.000000", "Shooting: 1.000000", "Sight: 1.000000", "Hearing: 1.000000",
                            "Driving: 1.000000", "Mass: 1.000000", "Morale: 1.000000", ""};
    EXPECT_EQ(expected, Submit("getproperties 4"));
}

// Each step writes a starting id into one slot of object 2, zeroes its item count and cycles once.
TEST_F(Parlow, CycleWeaponStepsThroughEachSlotsCycle) {
    struct Step {
        uint32_t slot, from, to;
        int32_t items;  // the item count after, -1: unchanged (0 here)
    };
    // Cycles wrap to 0 at their end (slot 0 from 34, slot 3 from 29, slot 6 from 34); slots 7, 9
    // and 11 also set the item count: 1, then 0 when slot 7 wraps, 3 for slot 9, 5 for slot 11.
    const Step steps[] = {
        {0, 0, 2, -1},  {0, 15, 25, -1}, {0, 25, 28, -1}, {0, 28, 29, -1}, {0, 29, 31, -1}, {0, 31, 33, -1},
        {0, 34, 0, -1}, {0, 20, 21, -1}, {3, 0, 2, -1},   {3, 3, 5, -1},   {3, 9, 15, -1},  {3, 15, 25, -1},
        {3, 25, 29, -1}, {3, 29, 0, -1}, {6, 0, 4, -1},   {6, 4, 10, -1},  {6, 14, 20, -1}, {6, 20, 28, -1},
        {6, 28, 31, -1}, {6, 31, 33, -1}, {6, 34, 0, -1}, {7, 0, 1, 1},    {7, 32, 0, 0},   {11, 1, 16, 5},
        {9, 19, 21, 3},  {9, 24, 26, 3}, {9, 27, 30, 3},  {9, 30, 32, 3},
    };
    for (const Step& step : steps) {
        // Every step writes its own from value, so it need not be a value the previous step
        // reached.
        const uint32_t at = kActorSlots + step.slot * kActorSlotSize;
        WriteField<uint32_t>(game->Object(2), at, step.from);
        // The reset keeps a count set by slots 7, 9 or 11 from carrying into the next step.
        WriteField<int32_t>(game->Object(2), kActorItemCount, 0);
        EXPECT_TRUE(Submit("cycleweapon 2 " + std::to_string(step.slot)).empty());
        EXPECT_EQ(step.to, Word(2, at)) << "slot " << step.slot << " from " << step.from;
        // Whatever the slot and id, cycling leaves 50 loaded and 250 in the pocket.
        EXPECT_EQ(50u, Word(2, at + 4));
        EXPECT_EQ(250u, Word(2, at + 8));
        EXPECT_EQ(step.items < 0 ? 0u : static_cast<uint32_t>(step.items), Word(2, kActorItemCount))
            << "slot " << step.slot << " from " << step.from;
    }
}

TEST_F(Parlow, HeldMovementStepsByTheSpeedPerThirtyThreeMilliseconds) {
    // pl_speed 2 sets the distance of each 33 ms step; +move -1 keeps object 0 moving forward in
    // later frames.
    Submit("pl_speed 2");
    Submit("+move -1 f");
    clock.now += 100000;  // the system has been up a while
    Press(kKeyToggle);    // closed: the first frames after loading measure nothing
    // z stays 200 though the clock jumped by 100000, so that jump does not become one large step.
    EXPECT_EQ(200.0f, Float(0, kObjectPosition + 8));
    ClosedFrame(33);
    // One 33 ms frame moves by exactly pl_speed, 2, along z; x stays 100 because forward here is
    // z.
    EXPECT_NEAR(202.0f, Float(0, kObjectPosition + 8), 0.01f);
    ClosedFrame(33);
    EXPECT_NEAR(204.0f, Float(0, kObjectPosition + 8), 0.01f);
    EXPECT_EQ(100.0f, Float(0, kObjectPosition));

    // Forward and left together: diagonal, at the same speed.
    Press(kKeyToggle);
    // +move takes an upper-case L, unlike move, and adds it to the forward movement already held.
    Submit("+move -1 L");
    ClosedFrame(33);
    // dx and dz are measured from where the second frame left the object, x 100 and z 204.
    const float dx = Float(0, kObjectPosition) - 100.0f, dz = Float(0, kObjectPosition + 8) - 204.0f;
    // The combined step has length pl_speed, 2, rather than 2 on each axis, which would give about
    // 2.83.
    EXPECT_NEAR(2.0f, std::sqrt(dx * dx + dz * dz), 0.01f);
    // Equal parts on both axes show the two directions weigh the same.
    EXPECT_NEAR(std::fabs(dx), std::fabs(dz), 0.01f);

    Press(kKeyToggle);
    // Each -move names the direction to stop; the left movement begun with L is ended with l.
    Submit("-move -1 f");
    Submit("-move -1 l");
    const std::string stopped = game->Dump();
    ClosedFrame(33);
    // With nothing held, a frame changes nothing in the world.
    EXPECT_EQ(stopped, game->Dump());
}

TEST_F(Parlow, HeldMovementOfWhatIsNoActorIsReportedEachFrame) {
    // Object 3 has type 4, so every frame that runs the held movement prints the actor error
    // instead of moving it.
    Submit("+move 3 u");
    Press(kKeyToggle);
    // Drops the output printed before the frames, so only their messages are compared.
    TakePrinted();
    ClosedFrame(33);
    ClosedFrame(33);
    EXPECT_EQ((Lines{"Object must be of type actor! (4)", "Object must be of type actor! (4)"}), TakePrinted());
}

TEST_F(Parlow, WeaponNamesComplete) {
    // Completion works on the partial weapon name co before the cursor.
    kernel.Console().SetInputLine("giveweapon 0 1 co");
    kernel.Console().input.MoveCursorToEnd();
    Press(kKeyTab);
    const Lines listed = {"Weapons:", "  \"Colt Detective Special\"", "  \"Colt 1911\"", " 2 match(es)"};
    EXPECT_EQ(listed, TakePrinted());
    // The shared prefix Colt, its space included, is written back between quotes.
    EXPECT_STREQ("giveweapon 0 1 \"Colt \"", kernel.Console().input.Text());

    kernel.Console().SetInputLine("setproperty 0 ");
    kernel.Console().input.MoveCursorToEnd();
    Press(kKeyTab);
    const Lines properties = TakePrinted();
    // A heading, the 16 property names and the count make 18 lines; Morale is the last name, at
    // index 16.
    ASSERT_EQ(18u, properties.size());
    EXPECT_EQ("Properties:", properties.front());
    EXPECT_EQ("  \"Morale\"", properties[16]);
    EXPECT_EQ(" 16 match(es)", properties.back());
    // All they share is the opening quote, which is completed and closed.
    EXPECT_STREQ("setproperty 0 \"\"", kernel.Console().input.Text());
}

// The routines getpos and setpos will use: a seated actor's position is its
// car's own, a car's is its car position field.
TEST_P(EveryBuild, PositionsOfActorsCarsAndOtherObjects) {
    // version picks both the plugin's build record and the expected car position offset.
    const int version = GetParam();
    // This program's own copy of the plugin's code, given the build as a load gives it.
    parlow::plugin.build = &kBuilds[version];
    // writtenObject differs from index for the seated actor: its write goes to car 3, not to
    // object 4.
    const struct {
        uint32_t index;
        parlow::Vector3 expected;
        uint32_t writtenObject, writtenOffset;  // where a write lands
    } cases[] = {
        {0, {100, 0, 200}, 0, kObjectPosition},                        // on foot
        {3, {55, 1, 60}, 3, kCarFields[version].position},             // a car
        {4, {50, 0, 50}, 3, kCarFields[version].position},             // seated in car 3
        {5, {7, 8, 9}, 5, kObjectPosition},                            // anything else
    };
    for (const auto& c : cases) {
        // Each case writes (-1, -2, -3) and checks only the z of the place named.
        const parlow::Vector3 position = parlow::ReadPosition(game->Object(c.index));
        EXPECT_EQ(c.expected.x, position.x) << c.index;
        EXPECT_EQ(c.expected.y, position.y) << c.index;
        EXPECT_EQ(c.expected.z, position.z) << c.index;
        parlow::WritePosition(game->Object(c.index), {-1.0f, -2.0f, -3.0f});
        EXPECT_EQ(-3.0f, Float(c.writtenObject, c.writtenOffset + 8)) << c.index;
    }
    // Resets the shared plugin state so later tests do not see this build.
    parlow::plugin = parlow::PluginState{};
}

class EmptyWorld : public ParlowTest {
protected:
    // Build 2 with an empty world, in which the object pool is absent.
    EmptyWorld() : ParlowTest(2, gamesim::World::kEmpty) {}
};

TEST_F(EmptyWorld, NothingIsFoundAndNothingWritten) {
    // Commands that walk the pool print one message and do nothing; getproperties only reports the
    // missing object.
    EXPECT_EQ(Lines{"Object Pool not initialized!"}, Submit("listobjects"));
    EXPECT_EQ(Lines{"Object Pool not initialized!"}, Submit("setmoney 5"));
    EXPECT_EQ(Lines{"Object not found!"}, Submit("getproperties -1"));
}

}  // namespace
