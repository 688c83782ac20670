// The host game's run: the simulated game laid out, the window and its
// device, the frame loop, and at the end the world dump and the screenshot.
#ifndef QUORVEL_HOSTGAME_HOST_GAME_H
#define QUORVEL_HOSTGAME_HOST_GAME_H

#include <string>

#include "tools/hostgame/options.h"

// False, with error set to one line, when any of it fails.
bool RunHostGame(const HostGameOptions& options, std::string& error);

#endif
