// Finding the host game and its objects: which build runs (read through the
// memory-access seam, so a process without the game is "none", not a
// crash), the object array of the game record, and the player in it. The
// game frees and rebuilds what these point to: the record, the array and
// each object are looked at before anything is read through them.
#ifndef QUORVEL_GAMEDATA_OBJECT_POOL_H
#define QUORVEL_GAMEDATA_OBJECT_POOL_H

#include <cstdint>

#include "gamedata/game_address.h"
#include "gamedata/game_build.h"
#include "gamedata/game_objects.h"
#include "gamedata/game_versions.h"
#include "platform/memory_access.h"

namespace gamedata {

// The first build whose signature word is in place, or kNoVersion.
inline int DetectVersion() {
    for (int version = 0; version < kVersionCount; ++version) {
        const uint8_t* word = GamePointer(kSignatures[version].address);
        if (platform::IsReadableMemory(word, sizeof(uint32_t)) &&
            ReadField<uint32_t>(word, 0) == kSignatures[version].expected)
            return version;
    }
    return kNoVersion;
}

// The build that runs; null where no known game runs.
inline const GameBuild* DetectBuild() {
    const int version = DetectVersion();
    return version == kNoVersion ? nullptr : &kBuilds[version];
}

// No pool the game builds comes near this many objects: a count past it
// means the record is not a game record (stale, or not yet built). A bound
// of ours, not a number of the game's.
constexpr uint32_t kObjectPoolLimit = 0x10000;

// object when its fields, as far as its kind reaches, can be read and
// written now; null for 0 and for an address where no live object is (freed,
// or never an object's).
inline uint8_t* LiveObject(uint8_t* object, const GameBuild& build) {
    const size_t length = platform::WritableLength(object, kLargestExtent);
    if (length < kCommonExtent) return nullptr;
    return length >= ObjectExtent(ReadField<uint32_t>(object, kObjectType), build.car) ? object : nullptr;
}

struct ObjectArray {
    uint8_t* begin = nullptr;  // of 32-bit object addresses; null without a game record
    uint32_t count = 0;
    const GameBuild* build = nullptr;  // set with begin

    // The object address stored at index, as it is: null for an empty entry.
    uint8_t* Entry(uint32_t index) const { return ReadObject(begin, index * 4); }
    // The live object at index, null for an empty or stale entry.
    uint8_t* At(uint32_t index) const { return LiveObject(Entry(index), *build); }
};

// The game record of the build; null while the game has none, or when the
// cell names memory no record can be in.
inline uint8_t* GameRecord(const GameBuild& build) {
    uint8_t* record = ReadCell(build.addresses.gameRecordPointer);
    return platform::WritableLength(record, kRecordSize) == kRecordSize ? record : nullptr;
}

// No array when the record has none, or one that cannot be read whole, or
// more objects than any pool.
inline ObjectArray ReadObjectArray(const GameBuild& build) {
    const uint8_t* record = GameRecord(build);
    if (record == nullptr) return {};
    const uint32_t begin = ReadField<uint32_t>(record, kRecordObjectsBegin);
    const uint32_t end = ReadField<uint32_t>(record, kRecordObjectsEnd);
    const uint32_t count = begin != 0 && end > begin ? (end - begin) / 4 : 0;
    if (count > kObjectPoolLimit) return {};
    if (count > 0 && !platform::IsReadableMemory(GamePointer(begin), count * 4)) return {};
    return {GamePointer(begin), count, &build};
}

// The first object of the player's type, null when there is none.
inline uint8_t* FindPlayer(const ObjectArray& objects) {
    for (uint32_t i = 0; i < objects.count; ++i) {
        uint8_t* object = objects.At(i);
        if (object != nullptr && ReadField<uint32_t>(object, kObjectType) == kTypePlayer) return object;
    }
    return nullptr;
}

}  // namespace gamedata

#endif
