// Everything the game plugin keeps while it is loaded, in one object that
// a load resets whole: the kernel's interfaces, the record of the game's
// build chosen at load (every command reads it to reach the game), the frame
// clock, the held movement, the tempomat, the model aliases and the position
// list.
#ifndef QUORVEL_PLUGIN_PLUGIN_STATE_H
#define QUORVEL_PLUGIN_PLUGIN_STATE_H

#include <cstdint>

#include "gamedata/game_build.h"
#include "plugin/alias_table.h"
#include "plugin/position_list.h"
#include "quorvel/sdk.h"

namespace parlow {

// The directions +move holds (a bit each) and the object they move.
struct Movement {
    int32_t target = 0;
    uint8_t directions = 0;
};

// Holds the player's car at a speed, every frame while enabled; suspended
// while the player holds the key bound to +cardisabletempomat.
struct Tempomat {
    bool enabled = false;
    bool suspended = false;
    float target = 0.0f;
};

struct PluginState {
    // The running build; null where no known game runs.
    const gamedata::GameBuild* build = nullptr;
    ICmdSystemAccessor* commands = nullptr;
    IConsole* console = nullptr;
    // pl_speed's value cell; null when it could not be registered.
    CvarValue* speed = nullptr;
    uint32_t lastTick = 0;
    bool ticking = false;  // a frame has run since the load
    float frameSeconds = 0.0f;
    bool frameFailed = false;  // the frame routine threw: it runs no more
    Movement movement;
    Tempomat tempomat;
    AliasTable aliases;
    PositionList positions;
};

// The one loaded plugin's state: handlers and callbacks take no context.
extern PluginState plugin;

}  // namespace parlow

#endif
