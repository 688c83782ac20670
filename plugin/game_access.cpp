#include "plugin/game_access.h"

#include "gamedata/game_address.h"
#include "gamedata/game_objects.h"

namespace parlow {

using namespace gamedata;

uint8_t* FindPlayer() { return gamedata::FindPlayer(plugin.objectPool()); }

uint8_t* ResolveObject(int32_t id) {
    if (id == -1) return FindPlayer();
    const ObjectArray objects = plugin.objectPool();
    if (id < 0 || static_cast<uint32_t>(id) >= objects.count) return nullptr;
    return objects.At(static_cast<uint32_t>(id));
}

uint32_t TypeOf(const uint8_t* object) { return ReadField<uint32_t>(object, kObjectType); }

bool IsActor(const uint8_t* object) {
    const uint32_t type = TypeOf(object);
    return type == kTypePlayer || type == kTypeActor;
}

namespace {

// object when it is a live car of the build; else null.
uint8_t* LiveCar(uint8_t* object, int version) {
    uint8_t* live = LiveObject(object, version);
    return live != nullptr && TypeOf(live) == kTypeCar ? live : nullptr;
}

}  // namespace

uint8_t* CarOf(const uint8_t* actor, int version) { return LiveCar(ReadObject(actor, kActorCar), version); }

uint8_t* ResolveActor(int32_t id) {
    uint8_t* object = ResolveObject(id);
    if (object == nullptr) {
        plugin.console->Print("Object not found!");
        return nullptr;
    }
    if (!IsActor(object)) {
        plugin.console->Print("Object must be of type actor! (%u)", TypeOf(object));
        return nullptr;
    }
    return object;
}

Vector3 ReadVector(const uint8_t* object, uint32_t offset) {
    return {ReadField<float>(object, offset), ReadField<float>(object, offset + 4), ReadField<float>(object, offset + 8)};
}

void WriteVector(uint8_t* object, uint32_t offset, Vector3 value) {
    WriteField(object, offset, value.x);
    WriteField(object, offset + 4, value.y);
    WriteField(object, offset + 8, value.z);
}

template <int Version>
Vector3 ReadPosition(const uint8_t* object) {
    if (IsActor(object)) {
        const uint8_t* car = CarOf(object, Version);
        if (car != nullptr) return ReadVector(car, kObjectPosition);
    }
    if (TypeOf(object) == kTypeCar) return ReadVector(object, kCarFields[Version].position);
    return ReadVector(object, kObjectPosition);
}

template <int Version>
void WritePosition(uint8_t* object, Vector3 position) {
    if (IsActor(object)) {
        uint8_t* car = CarOf(object, Version);
        if (car != nullptr) return WriteVector(car, kCarFields[Version].position, position);
    }
    if (TypeOf(object) == kTypeCar) return WriteVector(object, kCarFields[Version].position, position);
    WriteVector(object, kObjectPosition, position);
}

template Vector3 ReadPosition<0>(const uint8_t*);
template Vector3 ReadPosition<1>(const uint8_t*);
template void WritePosition<0>(uint8_t*, Vector3);
template void WritePosition<1>(uint8_t*, Vector3);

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
    const uint32_t filter = plugin.commands->GetArgCount() > 0 ? static_cast<uint32_t>(IntArgument(0)) & 0xFF : 0;
    const ObjectArray objects = plugin.objectPool();
    if (objects.begin == nullptr) {
        plugin.console->Print("Object Pool not initialized!");
        return;
    }
    plugin.console->Print("  id        type        address\n  --        ----        -------");
    uint32_t listed = 0;
    for (uint32_t i = 0; i < objects.count; ++i) {
        const uint8_t* object = objects.At(i);
        if (object == nullptr || (filter != 0 && TypeOf(object) != filter)) continue;
        // The game's 32-bit address, as the game's own %p shows it.
        plugin.console->Print("  %3u       %2u          0x%08X", i, TypeOf(object), GameAddress(object));
        ++listed;
    }
    plugin.console->Print(" %u Object(s)", listed);
}

}  // namespace

void RegisterObjectCommands() { plugin.commands->RegisterCommand("listobjects", &ListObjects, nullptr, nullptr, 0); }

}  // namespace parlow
