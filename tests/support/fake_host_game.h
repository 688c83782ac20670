// A host game with or without a player object, which the test provides.
#ifndef QUORVEL_TESTS_FAKE_HOST_GAME_H
#define QUORVEL_TESTS_FAKE_HOST_GAME_H

#include <cstdint>

#include "kernel/host/host_game.h"

class FakeHostGame final : public IHostGame {
public:
    uint8_t* FindPlayerObject() override { return player; }

    uint8_t* player = nullptr;
};

#endif
