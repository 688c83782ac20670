// The host game's command line.
#ifndef QUORVEL_HOSTGAME_OPTIONS_H
#define QUORVEL_HOSTGAME_OPTIONS_H

#include <cstdint>
#include <string>

#include "gamesim/simulated_game.h"

struct HostGameOptions {
    int version = 0;
    gamesim::World world = gamesim::World::kDefault;
    uint32_t width = 1024;
    uint32_t height = 768;
    // 0: never; otherwise the device is reset every resetEvery frames.
    uint32_t resetEvery = 0;
    // 0: until the window closes.
    uint32_t frames = 0;
    // Milliseconds between frames: 16 is about sixty frames a second, as the
    // desktop's vertical sync does not pace a windowed device.
    uint32_t framePause = 16;
    std::string worldDump;
    std::string screenshot;
};

// What --help prints.
extern const char* const kHostGameUsage;

// False, with error set to one line, for arguments it does not understand.
bool ParseHostGameOptions(int argc, char** argv, HostGameOptions& options, std::string& error);

#endif
