// The kernel's one look into the host game's own objects.
#ifndef QUORVEL_PLAYER_FINDER_H
#define QUORVEL_PLAYER_FINDER_H

#include <cstdint>

#include "gamedata/game_objects.h"

class IPlayerFinder {
public:
    // The player object, or null when the game has none (yet).
    virtual uint8_t* FindPlayerObject() = 0;

protected:
    ~IPlayerFinder() = default;
};

// Offset of the player's input-lock byte: 1 while the console is open.
constexpr uint32_t kPlayerInputLockOffset = gamedata::kPlayerInputLock;

#endif
