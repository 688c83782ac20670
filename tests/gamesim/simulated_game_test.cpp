/*
 * Checks SimulatedGame, which lays out a version's game image at fixed addresses, and the gamedata
 * tables that describe the image. The image holds the signature, the cells for record, scene root
 * and game object, and the camera, plus each cheat site's bytes. Calling the game's entry points
 * through the call helpers runs simulated functions that append to a call log. The tests read that
 * log, the Dump text, object fields, the empty and player-less worlds, and Create's refusals. Only
 * one game may be laid out at a time, and the layout fails when its range is already mapped.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gamedata/cheat_sites.h"
#include "gamedata/game_address.h"
#include "gamedata/game_calls.h"
#include "gamedata/game_objects.h"
#include "gamesim/simulated_game.h"
#include "platform/memory_access.h"

namespace {

using namespace gamedata;
using gamesim::SimulatedGame;
using gamesim::World;

// EXPECT_NE is used because gtest's ASSERT macros need a void function, so each caller asserts on
// the result instead.
std::unique_ptr<SimulatedGame> LayOut(int version, World world = World::kDefault) {
    std::string error;
    std::unique_ptr<SimulatedGame> game = SimulatedGame::Create(version, world, error);
    EXPECT_NE(nullptr, game) << error;
    return game;
}

// getline drops each "\n", and a final line end adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The parameter is the version index; the suite is instantiated for 0, 1 and 2.
class EveryVersion : public ::testing::TestWithParam<int> {};

TEST_P(EveryVersion, TheImageHoldsTheSignatureCellsAndTheGamesOwnCode) {
    const int version = GetParam();
    std::unique_ptr<SimulatedGame> game = LayOut(version);
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(kSignatures[version].expected, ReadField<uint32_t>(GamePointer(kSignatures[version].address), 0));
    const VersionAddresses& at = kAddresses[version];
    EXPECT_EQ(game->Record(), ReadCell(at.gameRecordPointer));
    EXPECT_NE(nullptr, ReadCell(at.sceneRootCell));
    EXPECT_NE(nullptr, ReadCell(at.gameObjectCell));
    EXPECT_EQ(1.0f, ReadField<float>(GamePointer(at.cameraForward), 8));
    EXPECT_EQ(1000, ReadField<int32_t>(game->Record(), kRecordMoney));

    for (const Cheat& cheat : kCheats) {
        for (uint32_t i = 0; i < cheat.siteCount; ++i) {
            const CheatSite& site = cheat.sites[i];
            // A site with bytes listed for this version must hold them. A site without them must
            // hold a run of one filler byte, site.length long.
            const std::vector<uint8_t> expected =
                site.off[version] != nullptr ? std::vector<uint8_t>(site.off[version], site.off[version] + site.length)
                                             : std::vector<uint8_t>(site.length, 0xCC);
            const uint8_t* code = GamePointer(site.address[version]);
            EXPECT_EQ(expected, std::vector<uint8_t>(code, code + site.length)) << cheat.command << " site " << i;
        }
    }
}

// The car spawn as the game plugin makes it, through the game's conventions.
TEST_P(EveryVersion, GameFunctionsAreReachedWithTheGamesConventionsAndRecordTheirCalls) {
    const int version = GetParam();
    std::unique_ptr<SimulatedGame> game = LayOut(version);
    ASSERT_NE(nullptr, game);
    const VersionAddresses& at = kAddresses[version];
    uint8_t* sceneRoot = ReadCell(at.sceneRootCell);
    uint8_t* gameObject = ReadCell(at.gameObjectCell);

    // Each call below appends one entry to the game's log, in the order that expected lists them.
    auto* frame = CallInterface<void*>(sceneRoot, at.createFrameSlot, int32_t{9});
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(1, (CallMethod<int32_t>(at.loadModel, GamePointer(at.modelLoader), frame, "taxi.mdl", 0, 0, 0, 0)));
    // The model loader tells the two names apart by their return values, but logs both calls.
    EXPECT_EQ(0, (CallMethod<int32_t>(at.loadModel, GamePointer(at.modelLoader), frame, "Taxi.I3D", 0, 0, 0, 0)));
    for (uint32_t slot : kFrameSlots) CallInterface<void>(frame, slot);
    // The default world has objects 0 to 6, so the new car takes index 7.
    auto* car = CallMethod<uint8_t*>(at.createObject, gameObject, int32_t{4});
    ASSERT_EQ(car, game->Object(7));
    CallVirtual<void>(car, kCarSetFrameSlot, frame);
    CallMethod<void>(at.setFlag, car, int32_t{1});
    void* registration = CallMethod<void*>(at.registerObject, gameObject, static_cast<void*>(car));
    CallMethod<void>(at.applyToRegistration, registration);
    // Health is lowered to 5 so that the repair call is seen to restore it to 100.
    WriteField(car, kCarFields[version].health, 5.0f);
    CallMethod<void>(at.repairCar, car, int32_t{0}, int32_t{1});

    const std::vector<std::string> expected = {
        "createframe 9",  "loadmodel \"taxi.mdl\"", "loadmodel \"Taxi.I3D\"", "frame 11", "frame 7",
        "createobject 4", "carframe 7",            "setflag 7 1",            "register 7", "applyregistration 7",
        "repair 7 0 1",
    };
    // The whole call sequence must match, in order.
    EXPECT_EQ(expected, game->Calls());
    const CarFields& fields = kCarFields[version];
    EXPECT_EQ(kTypeCar, ReadField<uint32_t>(car, kObjectType));
    EXPECT_EQ(100.0f, ReadField<float>(car, fields.health));
    EXPECT_EQ(1.0f, ReadField<float>(car, fields.powerFactor));
    EXPECT_EQ(1.0f, ReadField<float>(car, fields.up + 4));
    EXPECT_EQ(0.0f, ReadField<float>(car, fields.fuel));
}

INSTANTIATE_TEST_SUITE_P(Versions, EveryVersion, ::testing::Values(0, 1, 2));

TEST(SimulatedGame, TheDefaultWorld) {
    // Version 1 has money 1000 and a player at object 0.
    std::unique_ptr<SimulatedGame> game = LayOut(1);
    ASSERT_NE(nullptr, game);
    const std::vector<std::string> dump = Lines(game->Dump());
    const std::vector<std::string> expected = {
        "version 1",
        "money 1000",
        "camera 0.000000 0.000000 1.000000",
        "object 0 type 2 position 100.000000 0.000000 200.000000 direction 0.000000 0.000000 1.000000",
        "actor 0 car - items 0 lock 0",
        "properties 0 0.500000 1.500000 2.500000 3.500000 4.500000 5.500000 6.500000 7.500000 8.500000 9.500000 "
        "10.500000 11.500000 12.500000 13.500000 14.500000 15.500000",
        "slot 0 0 6 6 30 0",
        "object 2 type 27 position 110.000000 0.000000 200.000000 direction 1.000000 0.000000 0.000000",
        "actor 2 car - items 0 lock 0",
        "properties 2 1.000000 1.000000 1.000000 1.000000 1.000000 1.000000 1.000000 1.000000 1.000000 1.000000 "
        "1.000000 1.000000 1.000000 1.000000 1.000000 1.000000",
        "object 3 type 4 position 50.000000 0.000000 50.000000 direction 0.000000 0.000000 1.000000",
        "car 3 position 55.000000 1.000000 60.000000 forward 0.000000 0.000000 1.000000 up 0.000000 1.000000 "
        "0.000000 speed 0.000000 0.000000 0.000000 fuel 20.000000 engine 0 0 power 1.000000 health 100.000000 "
        "damage 0x00 collisions 0 0 0",
        "object 4 type 27 position 1.000000 2.000000 3.000000 direction 0.000000 0.000000 0.000000",
        "actor 4 car 3 items 0 lock 0",
        "properties 4 1.000000 1.000000 1.000000 1.000000 1.000000 1.000000 1.000000 1.000000 1.000000 1.000000 "
        "1.000000 1.000000 1.000000 1.000000 1.000000 1.000000",
        "object 5 type 9 position 7.000000 8.000000 9.000000 direction 0.000000 0.000000 0.000000",
        "object 6 type 4 position 300.000000 0.000000 300.000000 direction 1.000000 0.000000 0.000000",
        "car 6 position 300.000000 0.000000 300.000000 forward 1.000000 0.000000 0.000000 up 0.000000 1.000000 "
        "0.000000 speed 3.000000 0.000000 4.000000 fuel 50.000000 engine 1 1 power 1.000000 health 100.000000 "
        "damage 0x00 collisions 0 0 0",
        "site 0x00593CDF D9 86 44 06 00 00",
    };
    // The dump goes on with more site lines, so only its first lines are compared.
    ASSERT_GE(dump.size(), expected.size());
    EXPECT_EQ(expected, std::vector<std::string>(dump.begin(), dump.begin() + expected.size()));
    // A dump with no calls made ends on the last site line.
    EXPECT_EQ("site 0x0050797D 8B 54 24 24 50", dump.back());  // the last site; no calls yet
    // The count is seven, though object 1 has no line in the dump.
    EXPECT_EQ(7u, game->ObjectCount());
}

TEST(SimulatedGame, TheEmptyAndThePlayerlessWorlds) {
    {
        std::unique_ptr<SimulatedGame> game = LayOut(0, World::kEmpty);
        ASSERT_NE(nullptr, game);
        // In the empty world the record pointer cell holds 0, and the dump prints "record 0" where
        // the money line would be.
        EXPECT_EQ(0u, ReadField<uint32_t>(GamePointer(kAddresses[0].gameRecordPointer), 0));
        EXPECT_EQ(0u, game->ObjectCount());
        const std::vector<std::string> dump = Lines(game->Dump());
        const std::vector<std::string> expected = {"version 0", "record 0", "camera 0.000000 0.000000 1.000000",
                                                   "site 0x004CBC7F D9 86 44 06 00 00"};
        ASSERT_GE(dump.size(), expected.size());
        // Only the first four lines are compared: header, record, camera and the first site.
        EXPECT_EQ(expected, std::vector<std::string>(dump.begin(), dump.begin() + 4));
    }
    std::unique_ptr<SimulatedGame> game = LayOut(2, World::kNoPlayer);
    ASSERT_NE(nullptr, game);
    // The player-less world keeps the seven-object count, but slot 0 is empty while object 2 is
    // still an actor.
    EXPECT_EQ(7u, game->ObjectCount());
    EXPECT_EQ(nullptr, game->Object(0));
    EXPECT_EQ(kTypeActor, ReadField<uint32_t>(game->Object(2), kObjectType));
}

TEST(SimulatedGame, RefusesTakenMemoryAndASecondGame) {
    std::string error;
    {
        std::unique_ptr<SimulatedGame> game = LayOut(0);
        ASSERT_NE(nullptr, game);
        // A second game cannot be laid out while the first exists, and the refusal comes with a
        // message.
        EXPECT_EQ(nullptr, SimulatedGame::Create(1, World::kDefault, error));
        EXPECT_FALSE(error.empty());
    }
    // A page mapped inside the image range makes the next layout fail with that exact message.
    void* taken = platform::MapFixedMemory(kImageBegin + 0x1000, 0x1000);
    ASSERT_NE(nullptr, taken);
    error.clear();
    EXPECT_EQ(nullptr, SimulatedGame::Create(0, World::kDefault, error));
    EXPECT_EQ("address range in use", error);
    platform::UnmapFixedMemory(taken, 0x1000);
    // After the page is unmapped, a layout succeeds, so the failed attempt left nothing of its own
    // mapped.
    EXPECT_NE(nullptr, LayOut(0));  // nothing was left mapped by the refusal
}

TEST(SimulatedGame, WorldNames) {
    World world = World::kEmpty;
    // World names are matched exactly: the case must match and an empty name is rejected.
    EXPECT_TRUE(gamesim::ParseWorld("noplayer", world));
    EXPECT_EQ(World::kNoPlayer, world);
    EXPECT_TRUE(gamesim::ParseWorld("default", world));
    EXPECT_EQ(World::kDefault, world);
    EXPECT_FALSE(gamesim::ParseWorld("Default", world));
    EXPECT_FALSE(gamesim::ParseWorld("", world));
}

// The data tables themselves: no two things the game keeps may overlap.
TEST(GameData, SitesCellsAndEntryPointsDoNotOverlap) {
    // For each version, every fixed thing in the image becomes a half-open byte range: 4 bytes for
    // the signature and each pointer cell, 12 bytes for the camera vector, 14 bytes for each entry
    // point, and each cheat site's own length.
    for (int version = 0; version < kVersionCount; ++version) {
        std::vector<std::pair<uint32_t, uint32_t>> ranges;  // begin, end
        const VersionAddresses& at = kAddresses[version];
        ranges.push_back({kSignatures[version].address, kSignatures[version].address + 4});
        for (uint32_t cell : {at.gameRecordPointer, at.sceneRootCell, at.gameObjectCell}) ranges.push_back({cell, cell + 4});
        ranges.push_back({at.cameraForward, at.cameraForward + 12});
        for (uint32_t entry : {at.loadModel, at.createObject, at.setFlag, at.registerObject, at.applyToRegistration,
                               at.repairCar})
            ranges.push_back({entry, entry + 14});  // room for the longest jump
        for (const Cheat& cheat : kCheats)
            for (uint32_t i = 0; i < cheat.siteCount; ++i)
                ranges.push_back({cheat.sites[i].address[version], cheat.sites[i].address[version] + cheat.sites[i].length});
        // Every range must lie within the image, and no two may share a byte.
        for (size_t a = 0; a < ranges.size(); ++a) {
            EXPECT_GE(ranges[a].first, kImageBegin);
            EXPECT_LE(ranges[a].second, kImageEnd);
            for (size_t b = a + 1; b < ranges.size(); ++b)
                EXPECT_TRUE(ranges[a].second <= ranges[b].first || ranges[b].second <= ranges[a].first)
                    << "version " << version << ": 0x" << std::hex << ranges[a].first << " and 0x" << ranges[b].first;
        }
    }
}

}  // namespace
