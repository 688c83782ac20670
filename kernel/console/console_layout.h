// Where the open console lies on the screen and what its background is
// drawn with: made by the renderer's layout from the console cvars and the
// display mode, read by its drawing.
#ifndef QUORVEL_CONSOLE_LAYOUT_H
#define QUORVEL_CONSOLE_LAYOUT_H

#include <cstdint>

class IGraphicsTexture;
class IGraphicsVertexBuffer;

struct ConsoleLayout {
    uint32_t originX = 0, originY = 0;
    uint32_t widthPx = 0, heightPx = 0;
    // Output lines the window shows above the input line.
    uint32_t visibleLines = 0;
    int32_t titlePos[2] = {}, outputPos[2] = {}, inputPos[2] = {};
    // Released before every device reset, made again by the next layout.
    IGraphicsTexture* backgroundTexture = nullptr;
    IGraphicsVertexBuffer* backgroundQuad = nullptr;
};

#endif
