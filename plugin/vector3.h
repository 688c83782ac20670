// The little arithmetic the commands do on the game's three-float vectors.
// Nothing is normalised unless a command says so.
#ifndef QUORVEL_PLUGIN_VECTOR3_H
#define QUORVEL_PLUGIN_VECTOR3_H

#include <cmath>

#include "gamedata/game_vector.h"

namespace parlow {

using gamedata::Vector3;

constexpr Vector3 kAxisX = {1.0f, 0.0f, 0.0f};
constexpr Vector3 kUp = {0.0f, 1.0f, 0.0f};
// Shorter vectors are left as they are rather than normalised.
constexpr float kShortest = 0.001f;

inline Vector3 Add(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 Scale(Vector3 v, float factor) { return {v.x * factor, v.y * factor, v.z * factor}; }
inline Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
inline Vector3 NormalisedIfLong(Vector3 v) {
    const float length = Length(v);
    return length > kShortest ? Scale(v, 1.0f / length) : v;
}

}  // namespace parlow

#endif
