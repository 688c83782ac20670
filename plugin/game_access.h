// The game's objects as the commands reach them: by the <id> a player types
// (-1 the player, otherwise an index into the object array), checked for
// the type a command needs, and their positions, which for a car and for an
// actor in a car live in the car's own position field.
#ifndef QUORVEL_PLUGIN_GAME_ACCESS_H
#define QUORVEL_PLUGIN_GAME_ACCESS_H

#include <cstdint>

#include "gamedata/object_pool.h"
#include "plugin/plugin_state.h"

namespace parlow {

// The object array of each build.
template <int Version>
gamedata::ObjectArray ObjectPool() {
    return gamedata::ReadObjectArray(Version);
}

// The first object of the player's type; null when there is none.
uint8_t* FindPlayer();
// The object an <id> names; null when there is none ("Object not found!").
uint8_t* ResolveObject(int32_t id);
uint32_t TypeOf(const uint8_t* object);
bool IsActor(const uint8_t* object);
// The live car an actor sits in; null on foot, and when its seat names a car
// that is gone.
uint8_t* CarOf(const uint8_t* actor, int version);

// Resolves <id> and checks it names an actor, printing why not when it does
// not; null then.
uint8_t* ResolveActor(int32_t id);

// Position reader and writer: build 0 and builds 1 and 2.
template <int Version>
Vector3 ReadPosition(const uint8_t* object);
template <int Version>
void WritePosition(uint8_t* object, Vector3 position);

Vector3 ReadVector(const uint8_t* object, uint32_t offset);
void WriteVector(uint8_t* object, uint32_t offset, Vector3 value);

// True, after printing the usage text, when fewer than `needed` arguments came.
bool MissingArguments(int32_t needed, const char* usage);
int32_t IntArgument(int32_t index);
float FloatArgument(int32_t index);
// Null when the argument is missing.
const char* TextArgument(int32_t index);

void RegisterObjectCommands();

}  // namespace parlow

#endif
