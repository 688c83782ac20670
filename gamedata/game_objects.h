// The host game's objects as the kernel and the game plugin read them: byte
// offsets from the start of an object, little-endian values. Pointers stored
// in game memory are 32-bit addresses in every build.
#ifndef QUORVEL_GAMEDATA_GAME_OBJECTS_H
#define QUORVEL_GAMEDATA_GAME_OBJECTS_H

#include <cstdint>

#include "gamedata/game_versions.h"

namespace gamedata {

// The game record: the object array and the player's money.
constexpr uint32_t kRecordObjectsBegin = 0xF0;      // first element of an array of object addresses
constexpr uint32_t kRecordObjectsEnd = 0xF4;        // one past the last element
constexpr uint32_t kRecordMoney = 0x3640;           // 32-bit signed
constexpr uint32_t kRecordSize = kRecordMoney + 4;  // as far as anyone reaches into it

// Every object.
constexpr uint32_t kObjectType = 0x10;
constexpr uint32_t kObjectPosition = 0x24;   // three floats
constexpr uint32_t kObjectDirection = 0x30;  // three floats

// Object types.
constexpr uint32_t kTypePlayer = 2;
constexpr uint32_t kTypeCar = 4;
constexpr uint32_t kTypeActor = 27;

// Actors (the player and the others), the same in every build.
constexpr uint32_t kActorCar = 0x98;         // the car sat in, 0 on foot
constexpr uint32_t kActorItemCount = 0x488;  // item slots in use, 0 to 5
constexpr uint32_t kActorSlots = 0x4A0;      // twelve slots of four words: id, loaded, pocket, other
constexpr uint32_t kActorSlotCount = 12;
constexpr uint32_t kActorSlotSize = 16;
constexpr uint32_t kActorProperties = 0x640;  // sixteen floats
constexpr uint32_t kActorPropertyCount = 16;
// The player's input lock: 1 while the console is open.
constexpr uint32_t kPlayerInputLock = 0xADA;

// Car fields; builds 1 and 2 share one layout.
struct CarFields {
    uint32_t position;  // three floats each, up to speed
    uint32_t forward;
    uint32_t up;
    uint32_t speed;
    uint32_t fuel;            // float
    uint32_t engineRunning;   // byte, first copy
    uint32_t engineRunning2;  // byte, second copy
    uint32_t powerFactor;     // float
    uint32_t health;          // float: engine health
    uint32_t damageFlags;     // byte
    uint32_t collisions[3];   // bytes
};

inline constexpr CarFields kCarFields[kVersionCount] = {
    {0x40C, 0xD28, 0xD40, 0x1F7C, 0xD1C, 0xD18, 0x724, 0x2A0, 0x2A4, 0x203D, {0x215A, 0x2034, 0x188}},
    {0x390, 0xCAC, 0xCC4, 0x2000, 0xCA0, 0xC9C, 0x6A8, 0x220, 0x224, 0x20FD, {0x201B, 0x221A, 0x20F4}},
    {0x390, 0xCAC, 0xCC4, 0x2000, 0xCA0, 0xC9C, 0x6A8, 0x220, 0x224, 0x20FD, {0x201B, 0x221A, 0x20F4}},
};

// How far into an object of each kind the kernel and the plugin reach: the
// fields every object has, an actor's up to its properties, the player's up
// to the input lock, a car's up to its furthest car field.
constexpr uint32_t kCommonExtent = kObjectDirection + 12;
constexpr uint32_t kActorExtent = kActorProperties + 4 * kActorPropertyCount;
constexpr uint32_t kPlayerExtent = kPlayerInputLock + 1;

constexpr uint32_t CarExtent(const CarFields& car) {
    const uint32_t ends[] = {
        car.position + 12, car.forward + 12, car.up + 12, car.speed + 12,
        car.fuel + 4, car.powerFactor + 4, car.health + 4,
        car.engineRunning + 1, car.engineRunning2 + 1, car.damageFlags + 1,
        car.collisions[0] + 1, car.collisions[1] + 1, car.collisions[2] + 1,
    };
    uint32_t extent = 0;
    for (uint32_t end : ends) extent = end > extent ? end : extent;
    return extent;
}

inline uint32_t ObjectExtent(uint32_t type, const CarFields& car) {
    switch (type) {
    case kTypePlayer: return kPlayerExtent;
    case kTypeActor: return kActorExtent;
    case kTypeCar: return CarExtent(car);
    default: return kCommonExtent;
    }
}

// The most any kind needs.
constexpr uint32_t kLargestExtent = [] {
    uint32_t extent = kPlayerExtent > kActorExtent ? kPlayerExtent : kActorExtent;
    for (const CarFields& car : kCarFields) extent = CarExtent(car) > extent ? CarExtent(car) : extent;
    return extent;
}();

}  // namespace gamedata

#endif
