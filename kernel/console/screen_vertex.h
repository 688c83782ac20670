// The vertex of everything the console draws: already transformed to screen
// pixels and lit, with one colour and one texture coordinate pair.
#ifndef QUORVEL_SCREEN_VERTEX_H
#define QUORVEL_SCREEN_VERTEX_H

#include <cstdint>

#include "kernel/console/d3d8_values.h"

struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t colour;  // ARGB
    float u, v;
};

constexpr uint32_t kScreenVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr uint32_t kScreenVertexStride = sizeof(ScreenVertex);
static_assert(kScreenVertexFormat == 0x144 && kScreenVertexStride == 28, "the vertex layout the device is told of");

#endif
