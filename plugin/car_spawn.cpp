#include "plugin/car_spawn.h"

#include "gamedata/game_address.h"
#include "gamedata/game_calls.h"
#include "gamedata/game_versions.h"

namespace parlow {

using namespace gamedata;

namespace {

// The frame kind the car spawn asks the scene root for.
constexpr int32_t kCarFrame = 9;

}  // namespace

template <int Version>
uint8_t* SpawnCar(const char* model, uint32_t type) {
    const VersionAddresses& at = kAddresses[Version];
    void* frame = CallInterface<void*>(ReadCell(at.sceneRootCell), at.createFrameSlot, kCarFrame);
    if (CallMethod<int32_t>(at.loadModel, GamePointer(at.modelLoader), frame, model, 0, 0, 0, 0) != 0) return nullptr;
    for (uint32_t slot : kFrameSlots) CallInterface<void>(frame, slot);
    uint8_t* gameObject = ReadCell(at.gameObjectCell);
    auto* car = CallMethod<uint8_t*>(at.createObject, gameObject, static_cast<int32_t>(type));
    if (car == nullptr) return nullptr;
    CallVirtual<void>(car, kCarSetFrameSlot, frame);
    CallMethod<void>(at.setFlag, car, int32_t{1});
    void* registration = CallMethod<void*>(at.registerObject, gameObject, static_cast<void*>(car));
    CallMethod<void>(at.applyToRegistration, registration);
    return car;
}

template uint8_t* SpawnCar<0>(const char*, uint32_t);
template uint8_t* SpawnCar<1>(const char*, uint32_t);
template uint8_t* SpawnCar<2>(const char*, uint32_t);

}  // namespace parlow
