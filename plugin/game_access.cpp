/*
 * Turns the <id> a command takes into a pointer into the game's object array, checks its type, and
 * reads or writes its position, always through the build record chosen at load. Each resolver
 * prints its own reason and returns null, so a command only has to stop on null. A seated actor's
 * position belongs to its car: CarOf reads the actor's car field and keeps the object only when
 * LiveObject still finds it in the running build and it has the car type. The argument readers
 * hand back the field of the type asked for from what GetArg returns.
 */
#include "plugin/game_access.h"

#include "gamedata/game_address.h"
#include "gamedata/game_objects.h"
#include "plugin/guarded.h"

namespace parlow {

using namespace gamedata;

ObjectArray Objects() { return ReadObjectArray(*plugin.build); }

uint8_t* FindPlayer() { return gamedata::FindPlayer(Objects()); }

uint32_t TypeOf(const uint8_t* object) { return ReadField<uint32_t>(object, kObjectType); }

bool IsActor(const uint8_t* object) {
    const uint32_t type = TypeOf(object);
    // The player's type and the plain actor type both count, so the player (-1) passes
    // ResolveActor.
    return type == kTypePlayer || type == kTypeActor;
}

namespace {

// object when it is a live car of the running build; else null.
uint8_t* LiveCar(uint8_t* object) {
    uint8_t* live = LiveObject(object, *plugin.build);
    // A seat whose object is no longer live, or is live but not a car, gives null, which reads as
    // on foot.
    return live != nullptr && TypeOf(live) == kTypeCar ? live : nullptr;
}

// object, or null after saying there is none.
uint8_t* Found(uint8_t* object) {
    if (object == nullptr) plugin.console->Print("Object not found!");
    return object;
}

// The live object an <id> names; null when there is none.
uint8_t* ObjectOf(int32_t id) {
    // The player is found by its type, not by an index; when there is none, Found reports it.
    if (id == -1) return FindPlayer();
    const ObjectArray objects = Objects();
    // Ids below -1, and ids at or past count, name nothing: with 40 objects, both 40 and -2 give
    // null. The cast comes only after the negative check.
    if (id < 0 || static_cast<uint32_t>(id) >= objects.count) return nullptr;
    return objects.At(static_cast<uint32_t>(id));
}

}  // namespace

uint8_t* CarOf(const uint8_t* actor) { return LiveCar(ReadObject(actor, kActorCar)); }

uint8_t* ResolveObject(int32_t id) { return Found(ObjectOf(id)); }

uint8_t* ResolveActor(int32_t id) {
    uint8_t* object = ResolveObject(id);
    if (object == nullptr) return nullptr;
    if (!IsActor(object)) {
        plugin.console->Print("Object must be of type actor! (%u)", TypeOf(object));
        return nullptr;
    }
    return object;
}

uint8_t* ResolveCar(int32_t id) {
    uint8_t* object = ResolveObject(id);
    if (object == nullptr) return nullptr;
    // Unlike CarOf, an actor on foot is an error here, and a seat naming a freed car prints
    // "Object not found!".
    if (IsActor(object)) {
        uint8_t* seat = ReadObject(object, kActorCar);
        if (seat == nullptr) {
            plugin.console->Print("Actor not in car!");
            return nullptr;
        }
        // A seat may name a car the game has freed.
        object = Found(LiveObject(seat, *plugin.build));
        if (object == nullptr) return nullptr;
    }
    // A seat that names a live object that is not a car also fails here, with that object's type.
    if (TypeOf(object) != kTypeCar) {
        plugin.console->Print("Object must be of type actor or car! (%u)", TypeOf(object));
        return nullptr;
    }
    return object;
}

Vector3 ReadPosition(const uint8_t* object) {
    if (IsActor(object)) {
        const uint8_t* car = CarOf(object);
        if (car != nullptr) return ReadVector(car, kObjectPosition);
    }
    // A car keeps its position at the build's own offset, not at the common object position field.
    if (TypeOf(object) == kTypeCar) return ReadVector(object, plugin.build->car.position);
    return ReadVector(object, kObjectPosition);
}

void WritePosition(uint8_t* object, Vector3 position) {
    if (IsActor(object)) {
        uint8_t* car = CarOf(object);
        if (car != nullptr) return WriteVector(car, plugin.build->car.position, position);
    }
    if (TypeOf(object) == kTypeCar) return WriteVector(object, plugin.build->car.position, position);
    WriteVector(object, kObjectPosition, position);
}

bool MissingArguments(int32_t needed, const char* usage) {
    if (plugin.commands->GetArgCount() >= needed) return false;
    plugin.console->Print("%s", usage);
    return true;
}

int32_t IntArgument(int32_t index) {
    CvarValue value;
    return plugin.commands->GetArg(&value, index, CVAR_INT)->asInt;
}

float FloatArgument(int32_t index) {
    CvarValue value;
    return plugin.commands->GetArg(&value, index, CVAR_FLOAT)->asFloat;
}

const char* TextArgument(int32_t index) {
    CvarValue value;
    return plugin.commands->GetArg(&value, index, CVAR_STRING)->asString;
}

namespace {

void QUORVEL_CDECL ListObjects() {
    // Only the low byte is kept: 258 filters type 2. No argument, or 0, lists every type.
    const uint32_t filter = plugin.commands->GetArgCount() > 0 ? static_cast<uint32_t>(IntArgument(0)) & 0xFF : 0;
    const ObjectArray objects = Objects();
    // With no array there is nothing to walk, and no header is printed.
    if (objects.begin == nullptr) {
        plugin.console->Print("Object Pool not initialized!");
        return;
    }
    plugin.console->Print("  id        type        address\n  --        ----        -------");
    uint32_t listed = 0;
    for (uint32_t i = 0; i < objects.count; ++i) {
        const uint8_t* object = objects.At(i);
        // Empty slots are skipped but keep their index, so each printed id is the one a command
        // takes.
        if (object == nullptr || (filter != 0 && TypeOf(object) != filter)) continue;
        // The game's 32-bit address, as the game's own %p shows it.
        plugin.console->Print("  %3u       %2u          0x%08X", i, TypeOf(object), GameAddress(object));
        ++listed;
    }
    plugin.console->Print(" %u Object(s)", listed);
}

constexpr Command kObjectCommands[] = {{"listobjects", &ListObjects, nullptr, nullptr}};

}  // namespace

void RegisterObjectCommands() { RegisterCommands<kObjectCommands>(); }

}  // namespace parlow
