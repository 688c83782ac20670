// The game's functions as the simulator plays them: each records its call
// on the current simulated game and acts on its world. They keep the game's
// calling conventions, since game code calls them through jumps and method
// tables.
#ifndef QUORVEL_GAMESIM_GAME_FUNCTIONS_H
#define QUORVEL_GAMESIM_GAME_FUNCTIONS_H

#include <cstdint>

#include "gamedata/game_calls.h"

namespace gamesim {

class SimulatedGame;

struct GameFunctions {
    // The one simulated game; the functions get no other context.
    static SimulatedGame* current;

    // Scene root interface: makes a frame.
    static void* QUORVEL_GAME_INTERFACE CreateFrame(void* sceneRoot, int32_t kind);
    // Frame interface slots 7 and 11.
    static void QUORVEL_GAME_INTERFACE FrameSlot7(void* frame);
    static void QUORVEL_GAME_INTERFACE FrameSlot11(void* frame);
    // 0 for a model file name ending in ".i3d" in any case, else 1.
    static int32_t QUORVEL_GAME_METHOD LoadModel(void* loader, void* frame, const char* name, int32_t, int32_t,
                                                 int32_t, int32_t);
    // A new object of type (a fresh car for 4) appended to the object array.
    static void* QUORVEL_GAME_METHOD CreateObject(void* game, int32_t type);
    // A car's own virtual slot that takes its frame.
    static void QUORVEL_GAME_METHOD CarSetFrame(void* car, void* frame);
    static void QUORVEL_GAME_METHOD SetFlag(void* object, int32_t flag);
    // Returns a registration, which ApplyToRegistration takes.
    static void* QUORVEL_GAME_METHOD RegisterObject(void* game, void* object);
    static void QUORVEL_GAME_METHOD ApplyToRegistration(void* registration);
    // Sets the car's engine health to 100.
    static void QUORVEL_GAME_METHOD RepairCar(void* car, int32_t first, int32_t second);
};

}  // namespace gamesim

#endif
