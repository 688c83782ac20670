// The game plugin as a player meets it: a simulated game of one build laid
// out, a kernel started, and Parlow loaded into it with loadmodule.
#ifndef QUORVEL_TESTS_PARLOW_FIXTURE_H
#define QUORVEL_TESTS_PARLOW_FIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include "gamedata/game_address.h"
#include "gamedata/game_objects.h"
#include "gamesim/simulated_game.h"
#include "tests/support/kernel_fixture.h"

class ParlowTest : public KernelTest {
protected:
    explicit ParlowTest(int version = 1, gamesim::World world = gamesim::World::kDefault);

    // A frame of the game with the console closed, milliseconds after the last.
    void ClosedFrame(uint32_t milliseconds);

    float Float(uint32_t index, uint32_t offset) const { return gamedata::ReadField<float>(game->Object(index), offset); }
    uint32_t Word(uint32_t index, uint32_t offset) const {
        return gamedata::ReadField<uint32_t>(game->Object(index), offset);
    }

    std::unique_ptr<gamesim::SimulatedGame> game;
};

#endif
