/*
 * Detects the build once at construction; each player lookup walks that build's object array.
 */
#include "kernel/service/game_memory.h"

#include "gamedata/object_pool.h"

GameMemory::GameMemory() : build(gamedata::DetectBuild()) {}

uint8_t* GameMemory::FindPlayerObject() {
    if (build == nullptr) return nullptr;
    return gamedata::FindPlayer(gamedata::ReadObjectArray(*build));
}
