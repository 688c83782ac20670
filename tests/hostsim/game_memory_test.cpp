/*
 * Checks that GameMemory recognises each simulated game version and finds the player's object.
 * Each case builds the SimulatedGame first and only then constructs GameMemory, which reads the
 * memory that game set up. Worlds that have no player must give a null player while still
 * reporting their version.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gamedata/game_objects.h"
#include "hostsim/simulated_game.h"
#include "kernel/host/game_memory.h"

namespace {

using hostsim::SimulatedGame;
using hostsim::World;

TEST(GameMemory, EachBuildIsRecognisedAndItsPlayerFound) {
    for (int version = 0; version < gamedata::kVersionCount; ++version) {
        std::string error;
        std::unique_ptr<SimulatedGame> game = SimulatedGame::Create(version, World::kDefault, error);
        ASSERT_NE(nullptr, game) << error;
        GameMemory memory;
        EXPECT_EQ(version, memory.Version());
        // The default world is expected to hold the player as its object 0.
        EXPECT_EQ(game->Object(0), memory.FindPlayerObject());
    }
}

TEST(GameMemory, NoPlayerInTheEmptyOrThePlayerlessWorld) {
    for (World world : {World::kEmpty, World::kNoPlayer}) {
        std::string error;
        // Version 2 is fixed here, so only the kind of world changes between the two cases.
        std::unique_ptr<SimulatedGame> game = SimulatedGame::Create(2, world, error);
        ASSERT_NE(nullptr, game) << error;
        GameMemory memory;
        EXPECT_EQ(2, memory.Version());
        EXPECT_EQ(nullptr, memory.FindPlayerObject());
    }
}

}  // namespace
