// What the game plugin keeps while it is loaded: the kernel's interfaces,
// the host game's build, the frame clock, and the routines chosen for the
// build at load, through which every command reaches the game.
#ifndef QUORVEL_PLUGIN_PLUGIN_STATE_H
#define QUORVEL_PLUGIN_PLUGIN_STATE_H

#include <cstdint>

#include "gamedata/object_pool.h"
#include "plugin/vector3.h"
#include "quorvel/sdk.h"

namespace parlow {

struct PluginState {
    int version = gamedata::kNoVersion;
    ICmdSystemAccessor* commands = nullptr;
    IConsole* console = nullptr;
    // pl_speed's value cell; null when it could not be registered.
    CvarValue* speed = nullptr;
    uint32_t lastTick = 0;
    bool ticking = false;  // a frame has run since the load
    float frameSeconds = 0.0f;

    // Chosen once, at load, by version.
    gamedata::ObjectArray (*objectPool)() = nullptr;
    Vector3 (*readPosition)(const uint8_t* object) = nullptr;
    void (*writePosition)(uint8_t* object, Vector3 position) = nullptr;
    void (*moveFrame)() = nullptr;
    void (*tempomatFrame)() = nullptr;
    uint8_t* (*spawnCar)(const char* model, uint32_t type) = nullptr;
};

// The one loaded plugin's state: handlers and callbacks take no context.
extern PluginState plugin;

}  // namespace parlow

#endif
