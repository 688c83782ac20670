// A new car made by the game itself, through its own functions: a frame from
// the scene root, the model loaded into it, an object of the car type
// created, given the frame, flagged and registered.
#ifndef QUORVEL_PLUGIN_CAR_SPAWN_H
#define QUORVEL_PLUGIN_CAR_SPAWN_H

#include <cstdint>

#include "gamedata/game_build.h"

namespace parlow {

// The car, or null when the model cannot be loaded, or the game has no
// scene root or game object, or hands back no usable frame, object or
// registration. What the game made before a failure is left to the game.
uint8_t* SpawnCar(const gamedata::GameBuild& build, const char* model, uint32_t type);

}  // namespace parlow

#endif
