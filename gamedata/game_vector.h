// The game's three-float vectors (positions, directions, speeds) as they lie
// at a byte offset of its objects.
#ifndef QUORVEL_GAMEDATA_GAME_VECTOR_H
#define QUORVEL_GAMEDATA_GAME_VECTOR_H

#include <cstdint>

#include "gamedata/game_address.h"

namespace gamedata {

struct Vector3 {
    float x, y, z;
};

inline Vector3 ReadVector(const void* object, uint32_t offset) {
    return {ReadField<float>(object, offset), ReadField<float>(object, offset + 4), ReadField<float>(object, offset + 8)};
}

inline void WriteVector(void* object, uint32_t offset, Vector3 value) {
    WriteField(object, offset, value.x);
    WriteField(object, offset + 4, value.y);
    WriteField(object, offset + 8, value.z);
}

}  // namespace gamedata

#endif
