#include "tools/hostgame/triangle_list.h"

void TriangleList::AddTriangle(float x0, float y0, float x1, float y1, float x2, float y2, uint32_t colour) {
    points.push_back({x0, y0, 0.0f, 1.0f, colour});
    points.push_back({x1, y1, 0.0f, 1.0f, colour});
    points.push_back({x2, y2, 0.0f, 1.0f, colour});
}

void TriangleList::AddRect(float left, float top, float width, float height, uint32_t colour) {
    const float right = left + width, bottom = top + height;
    AddTriangle(left, top, right, top, left, bottom, colour);
    AddTriangle(right, top, right, bottom, left, bottom, colour);
}
