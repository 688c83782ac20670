#include "plugin/car_spawn.h"

#include "gamedata/game_address.h"
#include "gamedata/game_calls.h"
#include "gamedata/game_objects.h"
#include "gamedata/object_pool.h"
#include "platform/memory_access.h"

namespace parlow {

using namespace gamedata;

namespace {

// The frame kind the car spawn asks the scene root for.
constexpr int32_t kCarFrame = 9;

bool HasFrameMethods(const void* frame) {
    for (uint32_t slot : kFrameSlots)
        if (!HasMethod(frame, slot)) return false;
    return true;
}

// What the game made when it is a live object of type with the method the
// spawn calls next; else null.
uint8_t* MadeObject(const GameBuild& build, uint8_t* object, uint32_t type) {
    uint8_t* live = LiveObject(object, build);
    if (live == nullptr || ReadField<uint32_t>(live, kObjectType) != type) return nullptr;
    return HasMethod(live, kCarSetFrameSlot) ? live : nullptr;
}

}  // namespace

// Every object the game hands over is looked at before it is called
// through: out of a level, or with the game's heap in a bad way, the spawn
// stops rather than call through null.
uint8_t* SpawnCar(const GameBuild& build, const char* model, uint32_t type) {
    const VersionAddresses& at = build.addresses;
    uint8_t* sceneRoot = ReadCell(at.sceneRootCell);
    uint8_t* gameObject = ReadCell(at.gameObjectCell);
    if (!HasMethod(sceneRoot, at.createFrameSlot) || !platform::IsReadableMemory(gameObject, 4)) return nullptr;
    void* frame = CallInterface<void*>(sceneRoot, at.createFrameSlot, kCarFrame);
    if (!HasFrameMethods(frame)) return nullptr;
    if (CallMethod<int32_t>(at.loadModel, GamePointer(at.modelLoader), frame, model, 0, 0, 0, 0) != 0) return nullptr;
    for (uint32_t slot : kFrameSlots) CallInterface<void>(frame, slot);
    auto* made = CallMethod<uint8_t*>(at.createObject, gameObject, static_cast<int32_t>(type));
    uint8_t* car = MadeObject(build, made, type);
    if (car == nullptr) return nullptr;
    CallVirtual<void>(car, kCarSetFrameSlot, frame);
    CallMethod<void>(at.setFlag, car, int32_t{1});
    void* registration = CallMethod<void*>(at.registerObject, gameObject, static_cast<void*>(car));
    if (!platform::IsReadableMemory(registration, 4)) return nullptr;
    CallMethod<void>(at.applyToRegistration, registration);
    return car;
}

}  // namespace parlow
