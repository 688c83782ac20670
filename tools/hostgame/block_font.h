// A built-in font of 3 × 5 blocks, each block a filled square, for the few
// words the host game shows (digits, '-', and the letters of VERSION and
// MONEY). Characters it lacks take up room and draw nothing.
#ifndef QUORVEL_HOSTGAME_BLOCK_FONT_H
#define QUORVEL_HOSTGAME_BLOCK_FONT_H

#include <cstdint>
#include <string>

#include "tools/hostgame/triangle_list.h"

// Draws text from left, top with blocks of block pixels.
void DrawBlockText(TriangleList& list, const std::string& text, float left, float top, float block, uint32_t colour);

#endif
