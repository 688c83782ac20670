// The host game as the kernel finds it in its own process: the build told by
// its signature word, then the player walked from that build's object array.
// Where no game is mapped (the shell, the tests) there is no build and no
// player, and nothing is read that is not there.
#ifndef QUORVEL_GAME_MEMORY_H
#define QUORVEL_GAME_MEMORY_H

#include <cstdint>

#include "gamedata/game_build.h"
#include "kernel/service/player_finder.h"

class GameMemory final : public IPlayerFinder {
public:
    // Runs the version check once: the game is already loaded by then.
    GameMemory();

    // 0 to 2, or kNoVersion (-1) when no signature matched.
    int Version() const { return build != nullptr ? build->version : gamedata::kNoVersion; }
    // Null without a build, a game record, or an object of the player's type.
    uint8_t* FindPlayerObject() override;

private:
    const gamedata::GameBuild* build;
};

#endif
