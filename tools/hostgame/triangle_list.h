// What the host game draws each frame: screen-space triangles, each corner
// already transformed and coloured, for one DrawPrimitiveUP call.
#ifndef QUORVEL_HOSTGAME_TRIANGLE_LIST_H
#define QUORVEL_HOSTGAME_TRIANGLE_LIST_H

#include <cstdint>
#include <vector>

// The layout of D3DFVF_XYZRHW | D3DFVF_DIFFUSE.
struct ScreenPoint {
    float x, y, z, rhw;
    uint32_t colour;  // ARGB
};

class TriangleList {
public:
    void Clear() { points.clear(); }
    void AddTriangle(float x0, float y0, float x1, float y1, float x2, float y2, uint32_t colour);
    // An axis-aligned rectangle from its top-left corner.
    void AddRect(float left, float top, float width, float height, uint32_t colour);
    const std::vector<ScreenPoint>& Points() const { return points; }
    uint32_t TriangleCount() const { return static_cast<uint32_t>(points.size() / 3); }

private:
    std::vector<ScreenPoint> points;
};

#endif
