/*
 * Stands in for the game's functions in the simulator. Each appends a text line to the current
 * SimulatedGame through Record, then makes what the real call would: frames and registrations come
 * from the simulated heap, and objects come from NewCar or NewObject and are appended to the
 * object array. GameFunctions::current must be set before any of them runs, since each one
 * dereferences it. HandOut lets a test make car-making calls return null or an object without a
 * method table.
 */
#include "gamesim/game_functions.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "gamedata/game_address.h"
#include "gamedata/game_objects.h"
#include "gamesim/simulated_game.h"

namespace gamesim {

using namespace gamedata;

// Null until a simulated game sets it; nothing here checks it.
SimulatedGame* GameFunctions::current = nullptr;

namespace {

// Where a registration keeps the object it registered.
constexpr uint32_t kRegisteredObject = 4;

// Compares the last four characters without regard to case. "car.I3D" passes; a null name or one
// shorter than four characters fails.
bool IsModelFileName(const char* name) {
    if (name == nullptr) return false;
    const size_t length = std::strlen(name);
    return length >= 4 && strcasecmp(name + length - 4, ".i3d") == 0;
}

// What a car-making function hands back: what it made, unless the
// simulated game was told to hand back something worse.
void* HandOut(Handout how, uint8_t* made) {
    // With kNull the block stays taken from the heap even though the caller gets null.
    if (how == Handout::kNull || made == nullptr) return nullptr;
    // Zeroes the word at offset 0, which MethodTableEntry reads as the method table address.
    if (how == Handout::kNoMethods) WriteField<uint32_t>(made, 0, 0);
    return made;
}

}  // namespace

void* GameFunctions::CreateFrame(void*, int32_t kind) {
    current->Record("createframe " + std::to_string(kind));
    // The first word holds frameMethods, the table address that interface calls read at offset 0.
    uint8_t* frame = current->heap.Allocate(16);
    if (frame != nullptr) WriteField(frame, 0, current->frameMethods);
    return HandOut(current->handouts.frame, frame);
}

void GameFunctions::FrameSlot7(void*) { current->Record("frame 7"); }

void GameFunctions::FrameSlot11(void*) { current->Record("frame 11"); }

int32_t GameFunctions::LoadModel(void*, void*, const char* name, int32_t, int32_t, int32_t, int32_t) {
    current->Record(std::string("loadmodel \"") + (name != nullptr ? name : "") + "\"");
    return IsModelFileName(name) ? 0 : 1;
}

void* GameFunctions::CreateObject(void*, int32_t type) {
    current->Record("createobject " + std::to_string(type));
    // Type 4, kTypeCar, gets a full car. The object is appended before HandOut, so it stays in the
    // array even when the caller is handed null.
    uint8_t* object = type == static_cast<int32_t>(kTypeCar) ? current->NewCar()
                                                             : current->NewObject(static_cast<uint32_t>(type));
    current->Append(object);
    return HandOut(current->handouts.object, object);
}

void GameFunctions::CarSetFrame(void* car, void*) { current->Record("carframe " + current->NameOf(car)); }

void GameFunctions::SetFlag(void* object, int32_t flag) {
    current->Record("setflag " + current->NameOf(object) + " " + std::to_string(flag));
}

void* GameFunctions::RegisterObject(void*, void* object) {
    current->Record("register " + current->NameOf(object));
    uint8_t* registration = current->heap.Allocate(16);
    // Stored at offset 4 so that ApplyToRegistration can read the object back.
    if (registration != nullptr) WriteField(registration, kRegisteredObject, GameAddress(object));
    return HandOut(current->handouts.registration, registration);
}

void GameFunctions::ApplyToRegistration(void* registration) {
    // A null registration is recorded with NameOf(nullptr).
    const void* object = registration != nullptr ? ReadObject(registration, kRegisteredObject) : nullptr;
    current->Record("applyregistration " + current->NameOf(object));
}

void GameFunctions::RepairCar(void* car, int32_t first, int32_t second) {
    current->Record("repair " + current->NameOf(car) + " " + std::to_string(first) + " " + std::to_string(second));
    // Written at the build's health offset: 0x2A4 in build 0, 0x224 in builds 1 and 2.
    WriteField(car, current->build.car.health, 100.0f);
}

}  // namespace gamesim
