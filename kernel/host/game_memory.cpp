/*
 * Finds the player object using the game version detected at construction; an unknown version
 * gives null.
 */
#include "kernel/host/game_memory.h"

#include "gamedata/object_pool.h"

GameMemory::GameMemory() : version(gamedata::DetectVersion()) {}

uint8_t* GameMemory::FindPlayerObject() {
    if (version == gamedata::kNoVersion) return nullptr;
    return gamedata::FindPlayer(gamedata::ReadObjectArray(version));
}
