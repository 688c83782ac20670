// Finding the host game and its objects: which build runs (read through the
// memory-access seam, so a process without the game is "none", not a
// crash), the object array of the game record, and the player in it.
#ifndef QUORVEL_GAMEDATA_OBJECT_POOL_H
#define QUORVEL_GAMEDATA_OBJECT_POOL_H

#include <cstdint>

#include "gamedata/game_address.h"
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

struct ObjectArray {
    uint8_t* begin = nullptr;  // of 32-bit object addresses; null without a game record
    uint32_t count = 0;

    // The object at index, null for an empty entry.
    uint8_t* At(uint32_t index) const { return ReadObject(begin, index * 4); }
};

// The game record of the build, null while the game has none.
inline uint8_t* GameRecord(int version) { return ReadCell(kAddresses[version].gameRecordPointer); }

inline ObjectArray ReadObjectArray(int version) {
    const uint8_t* record = GameRecord(version);
    if (record == nullptr) return {};
    const uint32_t begin = ReadField<uint32_t>(record, kRecordObjectsBegin);
    const uint32_t end = ReadField<uint32_t>(record, kRecordObjectsEnd);
    return {GamePointer(begin), begin != 0 && end > begin ? (end - begin) / 4 : 0};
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
