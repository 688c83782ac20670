// The simulated world seen from above: the ground from -100 to 400 on x and
// z fills the window's shorter side, x to the right, z up; each object a
// marker in its kind's colour, a car a triangle pointing where it faces;
// the version and the money in the top left corner. Read from the game's
// memory each time, so what a plugin changes shows in the next frame.
#ifndef QUORVEL_HOSTGAME_WORLD_VIEW_H
#define QUORVEL_HOSTGAME_WORLD_VIEW_H

#include <cstdint>

#include "gamesim/simulated_game.h"
#include "tools/hostgame/triangle_list.h"

// The clear colour: tests compare pixels with it.
constexpr uint32_t kGroundColour = 0xFF1E4620;
constexpr uint32_t kPlayerColour = 0xFFFFD200;
constexpr uint32_t kActorColour = 0xFF50B4FF;
constexpr uint32_t kCarColour = 0xFFE63228;
constexpr uint32_t kThingColour = 0xFFA0A0A0;
constexpr uint32_t kTextColour = 0xFFFFFFFF;

void DrawWorld(const gamesim::SimulatedGame& game, uint32_t width, uint32_t height, TriangleList& list);

#endif
