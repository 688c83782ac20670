/*
 * Runs the plugin's car commands against each of three game builds, the test parameter, through
 * ParlowTest's Submit. The tests check the bytes the commands leave in the fake game's objects and
 * the calls recorded in game->Calls(). Offsets come from kCarFields for the same build, so one
 * test body covers every layout. A test first writes a car's vectors or fields, then submits lines
 * and expects either no printed lines or exact texts. Aliases tests check that loadalias refuses
 * what it must not read and keeps its earlier table when it does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gamedata/game_versions.h"
#include "platform/regular_file.h"
#include "plugin/vector3.h"
#include "tests/plugin/parlow_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/write_file.h"

namespace {

using namespace gamedata;
using parlow::Vector3;
using Lines = std::vector<std::string>;

// The parameter picks both the game build handed to ParlowTest and the row of kCarFields, so the
// offsets always match the object layout in use.
class Vehicles : public ParlowTest, public ::testing::WithParamInterface<int> {
protected:
    Vehicles() : ParlowTest(GetParam()) {}

    const CarFields& Car() const { return kCarFields[GetParam()]; }
    Vector3 CarVector(uint32_t index, uint32_t offset) const {
        return ReadField<Vector3>(game->Object(index), offset);
    }
    void SetCarVector(uint32_t index, uint32_t offset, Vector3 value) {
        WriteField(game->Object(index), offset, value);
    }
    // Points the player's car field at car's game address; createcar and the tempomat then work
    // from that car instead of from the player.
    void SeatPlayerIn(uint32_t car) { WriteField(game->Object(0), kActorCar, GameAddress(game->Object(car))); }
};

// The 1e-4 tolerance absorbs float rounding from sqrt(0.5) and from the rotation arithmetic.
void ExpectNear(Vector3 expected, Vector3 actual, const std::string& what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-4) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-4) << what;
}

TEST_P(Vehicles, RotationsFollowTheGamesFormulas) {
    const float h = std::sqrt(0.5f);
    const Vector3 level = {0, 0, 1}, levelUp = {0, 1, 0};
    // h = sqrt(0.5) ≈ 0.7071, so both tilted vectors are unit length and perpendicular: 0·0 + h·h
    // + h·(−h) = 0.
    const Vector3 tilted = {0, h, h}, tiltedUp = {0, h, -h};  // nose up by 45 degrees
    const struct {
        const char* command;
        Vector3 forward, up;  // before
        bool turnsUp;         // the up vector changes, else the forward one
        Vector3 expected;
    } cases[] = {
        {"carsetrot 3 y 90", level, levelUp, false, {-1, 0, 0}},  // a quarter turn from X x U = (0, 0, 1)
        {"carsetrot 3 y 0", level, levelUp, false, {0, 0, 1}},
        {"caraddrot 3 y 90", level, levelUp, false, {-1, 0, 0}},
        {"caraddrot 3 y 180", level, levelUp, false, {0, 0, -1}},
        {"carsetrot 3 x 0", level, levelUp, false, {0, 0, 1}},     // C x Y, C = U x F = (1, 0, 0)
        {"carsetrot 3 x 90", level, levelUp, false, {0, 1, 0}},
        {"caraddrot 3 x -45", level, levelUp, false, {0, -h, h}},
        {"carsetrot 3 z 90", level, levelUp, true, {1, 0, 0}},     // about F, from Y
        {"caraddrot 3 z 90", level, levelUp, true, {1, 0, 0}},
        {"caraddrot 3 x 45", tilted, tiltedUp, false, {0, 1, 0}},  // C = (-1, 0, 0): the nose comes up
        {"carsetrot 3 x 0", tilted, tiltedUp, false, {0, 0, 1}},
        {"caraddrot 3 z 90", tilted, tiltedUp, true, {1, 0, 0}},
        {"caraddrot 3 w 90", level, levelUp, false, {0, 0, 1}},    // no such axis: nothing
    };
    // Each case rewrites both vectors first, so no case depends on the one before; the unknown
    // axis "w" still prints nothing and leaves forward at (0, 0, 1).
    for (const auto& c : cases) {
        SetCarVector(3, Car().forward, c.forward);
        SetCarVector(3, Car().up, c.up);
        EXPECT_TRUE(Submit(c.command).empty()) << c.command;
        ExpectNear(c.expected, CarVector(3, c.turnsUp ? Car().up : Car().forward), c.command);
        // The vector the command does not turn must come back exactly as it was written.
        ExpectNear(c.turnsUp ? c.forward : c.up, CarVector(3, c.turnsUp ? Car().forward : Car().up), c.command);
    }
}

// Without an axis the value scales forward, so "caraddspeed 6 10" gives (3, 0, 4) + 10·(1, 0, 0) =
// (13, 0, 4). With an axis, only that component changes. An extra argument or an unknown axis
// leaves the speed alone.
TEST_P(Vehicles, SpeedAlongTheForwardVectorOrPerAxis) {
    const struct {
        const char* command;
        Vector3 expected;  // from speed (3, 0, 4), forward (1, 0, 0)
    } cases[] = {
        {"carsetspeed 6 10", {10, 0, 0}},     {"carsetspeed 6 y 10", {3, 10, 4}}, {"carsetspeed 6 z -1", {3, 0, -1}},
        {"caraddspeed 6 10", {13, 0, 4}},     {"caraddspeed 6 x 1", {4, 0, 4}},   {"caraddspeed 6 w 1", {3, 0, 4}},
        {"carsetspeed 6 x 1 extra", {3, 0, 4}},  {"carsetspeed 4 2", {3, 0, 4}},  // 4 sits in car 3
    };
    for (const auto& c : cases) {
        SetCarVector(6, Car().speed, {3, 0, 4});
        EXPECT_TRUE(Submit(c.command).empty()) << c.command;
        ExpectNear(c.expected, CarVector(6, Car().speed), c.command);
    }
    // "carsetspeed 4 2" wrote 2 along car 3's forward; the expected (0, 0, 2) needs that forward
    // to be (0, 0, 1) in the fixture.
    ExpectNear({0, 0, 2}, CarVector(3, Car().speed), "car 3, through its passenger");
}

// Floats are checked by their IEEE-754 bits: 12.5 is 0x41480000, 2.0 is 0x40000000 and 0.5 is
// 0x3F000000.
TEST_P(Vehicles, FieldSettersWriteTheBuildsFields) {
    const struct {
        const char* command;
        uint32_t offset;
        uint32_t bytes;
        uint32_t expected;  // the field's bytes, little-endian
    } cases[] = {
        {"carsetdamageflag 6 5", Car().damageFlags, 1, 0x40},  // low 8 bits of 320
        {"carsetdamageflag 6 3", Car().damageFlags, 1, 0xC0},
        {"carsetengine 6 0", Car().engineRunning, 1, 0},
        {"carsetengine 6 257", Car().engineRunning2, 1, 1},
        {"carsetfuel 6 12.5", Car().fuel, 4, 0x41480000},
        {"carsetenginepowerfactor 6 2", Car().powerFactor, 4, 0x40000000},
        {"carsethealth 6 0.5", Car().health, 4, 0x3F000000},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Submit(c.command).empty()) << c.command;
        uint32_t value = 0;
        // Only c.bytes bytes are copied into a zeroed value, so a one-byte field is compared
        // without its neighbours.
        std::memcpy(&value, game->Object(6) + c.offset, c.bytes);
        EXPECT_EQ(c.expected, value) << c.command;
    }
}

TEST_P(Vehicles, CollisionsPerBuild) {
    // Off writes 1 into every byte but the first of builds 1 and 2, which
    // holds 1 while collisions are on.
    const bool firstInverted = GetParam() != 0;
    // 7 is checked beside 1, so any non-zero value must leave the same bytes as 1.
    for (const int value : {0, 1, 7}) {
        Submit("carsetcollisions 6 " + std::to_string(value));
        const uint8_t off = value == 0 ? 1 : 0;
        EXPECT_EQ(firstInverted ? 1 - off : off, game->Object(6)[Car().collisions[0]]) << value;
        EXPECT_EQ(off, game->Object(6)[Car().collisions[1]]) << value;
        EXPECT_EQ(off, game->Object(6)[Car().collisions[2]]) << value;
    }
}

TEST_P(Vehicles, CreateCarPlacesTheGamesNewCarBesideThePlayer) {
    WriteFile("aliases.txt", "; cars\n\n\"taxi\" \"taxi00.i3d\"\n\"taxi\" \"other.i3d\"\nbroken line\n");
    // One error line is printed, and the first "taxi" pair is the one used, as the later loadmodel
    // of "taxi00.i3d" shows.
    EXPECT_EQ(Lines{"Error in line 4!"}, Submit("loadalias aliases.txt"));
    std::remove("aliases.txt");
    EXPECT_TRUE(Submit("createcar taxi").empty());
    // The new car is object 7, taking the player's position and heading.
    ASSERT_EQ(8u, game->ObjectCount());
    ExpectNear({100, 0, 200}, CarVector(7, Car().position), "placed at the player");
    ExpectNear({0, 0, 1}, CarVector(7, Car().forward), "heading as the player");
    // The order of the game's calls is part of the expectation, not just their set.
    const Lines calls = {"createframe 9", "loadmodel \"taxi00.i3d\"", "frame 11", "frame 7", "createobject 4",
                         "carframe 7", "setflag 7 1", "register 7", "applyregistration 7"};
    EXPECT_EQ(calls, game->Calls());

    SeatPlayerIn(6);  // now from the player's car
    EXPECT_TRUE(Submit("createcar other.I3D").empty());
    // Once seated, the spawn point and heading come from car 6 instead of from the player.
    ExpectNear({300, 0, 300}, CarVector(8, Car().position), "placed at the player's car");
    ExpectNear({1, 0, 0}, CarVector(8, Car().forward), "heading as the player's car");

    EXPECT_EQ(Lines{"Unable to spawn Taxi!"}, Submit("createcar Taxi"));  // aliases are case-sensitive
    // The failed "Taxi" spawn added no object: 9 is the count after "other.I3D".
    EXPECT_EQ(9u, game->ObjectCount());
    EXPECT_EQ(Lines{"Unable to open missing.txt!"}, Submit("loadalias missing.txt"));
    // A failed load leaves the earlier table in place, so "taxi" still spawns.
    EXPECT_TRUE(Submit("createcar taxi").empty());  // the table stayed
}

TEST_P(Vehicles, RepairUsesTheBuildsMethodOnTheCar) {
    // After the build's repair call, health reads 100 whatever it held before, here 3.
    WriteField(game->Object(3), Car().health, 3.0f);
    EXPECT_TRUE(Submit("repaircar 4").empty());  // the passenger stands for car 3
    EXPECT_EQ(Lines{"repair 3 0 1"}, game->Calls());
    EXPECT_EQ(100.0f, ReadField<float>(game->Object(3), Car().health));
}

TEST_P(Vehicles, TheTempomatHoldsThePlayersCarAtItsSpeed) {
    // Tempomat needs the cvar on and then the toggle key; it keeps the held speed's length along
    // the car's direction of now: (0, 0, 1) becomes (0, 0, 5).
    SeatPlayerIn(6);  // speed (3, 0, 4): 5
    Submit("carsettempomat 1");
    Submit("bind F3 \"+cardisabletempomat\"");
    Press(kKeyToggle);
    SetCarVector(6, Car().speed, {0, 0, 1});  // the game slows the car
    ClosedFrame(16);
    ExpectNear({0, 0, 5}, CarVector(6, Car().speed), "held at 5");

    keyboard.Press(0x3D);  // F3 down: suspended while held
    // A frame runs while F3 is down, so the suspension has taken effect before the test slows the
    // car.
    ClosedFrame(16);
    SetCarVector(6, Car().speed, {0, 2, 0});
    ClosedFrame(16);
    ExpectNear({0, 2, 0}, CarVector(6, Car().speed), "suspended");
    keyboard.Release(0x3D);  // resumes at the speed of now
    // This frame takes the speed of now, |(0, 2, 0)| = 2, as the new target; (1, 0, 0) is then
    // scaled to (2, 0, 0).
    ClosedFrame(16);
    SetCarVector(6, Car().speed, {1, 0, 0});
    ClosedFrame(16);
    ExpectNear({2, 0, 0}, CarVector(6, Car().speed), "held at 2");

    Press(kKeyToggle);
    // With the toggle pressed again and the cvar off, a frame leaves the speed as written.
    Submit("carsettempomat 0");
    SetCarVector(6, Car().speed, {1, 0, 0});
    ClosedFrame(16);
    ExpectNear({1, 0, 0}, CarVector(6, Car().speed), "off");
}

TEST_P(Vehicles, UsageAndLookupTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"createcar", "Usage: createcar <model>"},
        {"carsetspeed 6", "Usage: carsetspeed <id> <value>\nUsage: carsetspeed <id> <axis> <value>"},
        {"caraddspeed 6", "Usage: caraddspeed <id> <value>\nUsage: caraddspeed <id> <axis> <value>"},
        {"carsetrot 6 x", "Usage: carsetrot <id> <axis> <angle>"},
        {"caraddrot 6 x", "Usage: caraddrot <id> <axis> <angle>"},
        {"carsetdamageflag 6", "Usage: carsetdamageflag <id> <value>"},
        {"carsetcollisions 6", "Usage: carsetcollisions <id> <value>"},
        {"carsetfuel 6", "Usage: carsetfuel <id> <on>"},
        {"carsetengine 6", "Usage: carsetengine <id> <on>"},
        {"carsetenginepowerfactor 6", "Usage: carsetenginepowerfactor <id> <value>"},
        {"carsethealth 6", "Usage: carsethealth <id> <value>"},
        {"carsettempomat", "Usage: carsettempomat <set>"},
        {"repaircar", "Usage: repaircar <id>"},
        {"loadalias", "Usage: loadalias <file>"},
        {"repaircar 1", "Object not found!"},
        {"repaircar 2", "Actor not in car!"},
        {"repaircar 5", "Object must be of type actor or car! (9)"},
        {"carsethealth 99 1", "Object not found!"},
    };
    const std::string before = game->Dump();
    for (const auto& c : cases) {
        const Lines printed = Submit(c.first);
        std::string text;
        // Printed lines are joined with '\n', so one case can expect both usage lines.
        for (const std::string& line : printed) text += (text.empty() ? "" : "\n") + line;
        EXPECT_EQ(c.second, text) << c.first;
    }
    EXPECT_TRUE(Submit("-cardisabletempomat").empty());  // nothing suspended: nothing happens
    // The dump taken before the loop must match, so no usage or lookup failure wrote anything into
    // the game.
    EXPECT_EQ(before, game->Dump());
}

// Every Vehicles test runs once for each of the builds 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(Builds, Vehicles, ::testing::Values(0, 1, 2));

class Aliases : public ParlowTest {
protected:
    ScratchFolder folder{"parlow-aliases"};
};

// Reading a device or a pipe may never end, and a file far longer than any
// alias file would hold the game up: the table stays as it was.
TEST_F(Aliases, OnlyARegularFileOfSensibleLengthIsRead) {
    // A good load first gives the table a "taxi" entry, which each refused path below must leave
    // untouched.
    WriteFile(folder.Path("aliases.txt"), "\"taxi\" \"taxi00.i3d\"\n");
    ASSERT_TRUE(Submit("loadalias " + folder.Path("aliases.txt")).empty());
    std::vector<std::string> paths = NoRegularFiles(folder.path);
    paths.push_back(folder.Path("too-long.txt"));
    // One byte over the platform's limit, so the length check is tested at its edge.
    MakeLongFile(paths.back(), platform::kMaxTextFileLength + 1);
    for (const std::string& path : paths) EXPECT_EQ(Lines{"Unable to open " + path + "!"}, Submit("loadalias " + path));
    EXPECT_TRUE(Submit("createcar taxi").empty());
    // The second recorded call is loadmodel, after createframe, as in the call list of the
    // createcar test.
    EXPECT_EQ("loadmodel \"taxi00.i3d\"", game->Calls().at(1));
}

#if defined(__linux__)
// A regular file by its kind, whose reading fails at once.
TEST_F(Aliases, AFileThatCannotBeReadKeepsTheTableAndSaysSo) {
    WriteFile(folder.Path("aliases.txt"), "\"taxi\" \"taxi00.i3d\"\n");
    ASSERT_TRUE(Submit("loadalias " + folder.Path("aliases.txt")).empty());
    // The text says "read", not "open": opening succeeds and reading fails, and the table from the
    // first load still serves.
    EXPECT_EQ(Lines{"Unable to read /proc/self/mem!"}, Submit("loadalias /proc/self/mem"));
    EXPECT_TRUE(Submit("createcar taxi").empty());
    EXPECT_EQ("loadmodel \"taxi00.i3d\"", game->Calls().at(1));
}
#endif

}  // namespace
