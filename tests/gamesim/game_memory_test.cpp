/*
 * Checks GameMemory and gamedata::DetectBuild against a SimulatedGame laid out in memory for each
 * supported version. While a game is laid out, the version must be recognised, Object(0) must be
 * found as the player, and the build record found must be the kBuilds entry of that version. Once
 * the game is gone, no build is detected. The last test breaks one link of the path to the player
 * at a time, and each break must yield no player.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gamedata/game_address.h"
#include "gamedata/game_build.h"
#include "gamedata/game_objects.h"
#include "gamedata/game_versions.h"
#include "gamedata/object_pool.h"
#include "gamesim/simulated_game.h"
#include "gamesim/game_heap.h"
#include "kernel/service/game_memory.h"

namespace {

using gamesim::SimulatedGame;
using gamesim::World;

TEST(GameMemory, EachBuildIsRecognisedAndItsPlayerFound) {
    for (int version = 0; version < gamedata::kVersionCount; ++version) {
        std::string error;
        // The game stays laid out until the end of each pass, so GameMemory and DetectBuild both
        // look while it is there.
        std::unique_ptr<SimulatedGame> game = SimulatedGame::Create(version, World::kDefault, error);
        ASSERT_NE(nullptr, game) << error;
        GameMemory memory;
        EXPECT_EQ(version, memory.Version());
        EXPECT_EQ(game->Object(0), memory.FindPlayerObject());
        // The plugin's build record: the found build's own, with its column.
        const gamedata::GameBuild* build = gamedata::DetectBuild();
        // DetectBuild is compared by address: it must hand out the table's own entry.
        ASSERT_EQ(&gamedata::kBuilds[version], build);
        EXPECT_EQ(version, build->version);
        EXPECT_EQ(gamedata::kCarFields[version].speed, build->car.speed);
        EXPECT_EQ(gamedata::kAddresses[version].repairCar, build->addresses.repairCar);
    }
    // The last game was destroyed with its loop scope, so nothing can be detected any more.
    EXPECT_EQ(nullptr, gamedata::DetectBuild());  // the game is gone
}

TEST(GameMemory, NoPlayerInTheEmptyOrThePlayerlessWorld) {
    for (World world : {World::kEmpty, World::kNoPlayer}) {
        std::string error;
        std::unique_ptr<SimulatedGame> game = SimulatedGame::Create(2, world, error);
        ASSERT_NE(nullptr, game) << error;
        GameMemory memory;
        EXPECT_EQ(2, memory.Version());
        // Both worlds still carry a recognisable version, but neither yields a player.
        EXPECT_EQ(nullptr, memory.FindPlayerObject());
    }
}

// The console's toggle writes the player's lock byte: never through a
// player that is not there any more.
TEST(GameMemory, NoPlayerThroughARecordArrayOrEntryThatIsGone) {
    using namespace gamedata;
    // This address is one past the end of the simulated heap, so nothing valid lives there.
    const uint32_t nowhere = gamesim::GameHeap::kBegin + gamesim::GameHeap::kSize;
    // The cell that is made to point nowhere.
    uint8_t* (*const cells[])(const SimulatedGame&) = {
        [](const SimulatedGame&) { return GamePointer(kAddresses[1].gameRecordPointer); },
        [](const SimulatedGame& game) { return game.Record() + kRecordObjectsBegin; },
        [](const SimulatedGame& game) { return ReadObject(game.Record(), kRecordObjectsBegin); },  // the player's entry
    };
    for (auto cell : cells) {
        std::string error;
        std::unique_ptr<SimulatedGame> game = SimulatedGame::Create(1, World::kDefault, error);
        ASSERT_NE(nullptr, game) << error;
        // Field 0 of the chosen cell is overwritten with the out-of-heap address; version 1
        // matches the kAddresses[1] used in the first lambda.
        WriteField(cell(*game), 0, nowhere);
        GameMemory memory;
        EXPECT_EQ(nullptr, memory.FindPlayerObject());
    }
}

}  // namespace
