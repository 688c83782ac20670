// One build of the host game as a whole, for code that reaches into the
// game at run time: its record is chosen once, when the game is found, and
// read from then on, so no code is made once per build and the builds are
// told apart in one place.
#ifndef QUORVEL_GAMEDATA_GAME_BUILD_H
#define QUORVEL_GAMEDATA_GAME_BUILD_H

#include <cstdint>

#include "gamedata/game_objects.h"
#include "gamedata/game_versions.h"

namespace gamedata {

struct GameBuild {
    // Also the build's column in the tables of every build: the signature
    // words, the cheat sites' addresses and bytes.
    int version;
    // The game-wide cells and the entry points of the game's functions.
    VersionAddresses addresses;
    CarFields car;
    // What each of a car's collision bytes holds while collisions are on;
    // off, each holds the other of 0 and 1.
    uint8_t collisionsOn[3];
};

inline constexpr GameBuild kBuilds[kVersionCount] = {
    {0, kAddresses[0], kCarFields[0], {0, 0, 0}},
    {1, kAddresses[1], kCarFields[1], {1, 0, 0}},
    {2, kAddresses[2], kCarFields[2], {1, 0, 0}},
};

}  // namespace gamedata

#endif
