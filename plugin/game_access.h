// The game's objects as the commands reach them: by the <id> a player types
// (-1 the player, otherwise an index into the object array), checked for
// the type a command needs, and their positions, which for a car and for an
// actor in a car live in the car's own position field. Everything here
// reads the running build's record.
#ifndef QUORVEL_PLUGIN_GAME_ACCESS_H
#define QUORVEL_PLUGIN_GAME_ACCESS_H

#include <cstddef>
#include <cstdint>

#include "gamedata/game_vector.h"
#include "gamedata/object_pool.h"
#include "plugin/plugin_state.h"

namespace parlow {

using gamedata::ReadVector;
using gamedata::WriteVector;

// The object array of the running build.
gamedata::ObjectArray Objects();
// The first object of the player's type; null when there is none.
uint8_t* FindPlayer();
uint32_t TypeOf(const uint8_t* object);
bool IsActor(const uint8_t* object);
// The live car an actor sits in; null on foot, and when its seat names a car
// that is gone.
uint8_t* CarOf(const uint8_t* actor);

// The object an <id> names; null, after printing "Object not found!", when
// there is none. The resolvers below print the same through it.
uint8_t* ResolveObject(int32_t id);
// Resolves <id> and checks it names an actor, printing why not when it does
// not; null then.
uint8_t* ResolveActor(int32_t id);
// Resolves <id> to a car, an actor standing for the car it sits in; null
// after printing why when there is none.
uint8_t* ResolveCar(int32_t id);

// An object's position as getpos reads it: a seated actor's is its car's
// object position, a car's its car position field, any other object's its
// own object position.
Vector3 ReadPosition(const uint8_t* object);
// Writes the car position field of a car and of a seated actor's car, the
// object position of any other object.
void WritePosition(uint8_t* object, Vector3 position);

// True, after printing the usage text, when fewer than `needed` arguments came.
bool MissingArguments(int32_t needed, const char* usage);
int32_t IntArgument(int32_t index);
float FloatArgument(int32_t index);
// Null when the argument is missing.
const char* TextArgument(int32_t index);

void RegisterObjectCommands();

}  // namespace parlow

#endif
