// A host game with or without a player object, which the test provides.
#ifndef QUORVEL_TESTS_FAKE_PLAYER_FINDER_H
#define QUORVEL_TESTS_FAKE_PLAYER_FINDER_H

#include <cstdint>

#include "kernel/service/player_finder.h"

class FakePlayerFinder final : public IPlayerFinder {
public:
    uint8_t* FindPlayerObject() override { return player; }

    uint8_t* player = nullptr;
};

#endif
