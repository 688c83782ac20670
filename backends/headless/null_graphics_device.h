// A device with a display mode and no screen: it makes textures, vertex
// buffers and index buffers in memory, hands out state-block tokens, and
// accepts every setting and draw without doing anything. What a host without
// a window (the headless shell) draws the console on, and what the
// benchmarks measure the drawing logic against.
#ifndef QUORVEL_NULL_GRAPHICS_DEVICE_H
#define QUORVEL_NULL_GRAPHICS_DEVICE_H

#include <cstdint>

#include "kernel/console/d3d8_values.h"
#include "kernel/console/graphics_device.h"

namespace backends {

class NullGraphicsDevice final : public IGraphicsDevice {
public:
    // Reports a width × height display mode; textures may be at most
    // maxTextureWidth texels on a side.
    NullGraphicsDevice(uint32_t width, uint32_t height, uint32_t maxTextureWidth = 2048);

    int32_t GetDisplayMode(DisplayMode* displayMode) override;
    int32_t GetDeviceCaps(DeviceCaps* deviceCaps) override;
    int32_t CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                          uint32_t pool, IGraphicsTexture** texture) override;
    int32_t CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t vertexFormat, uint32_t pool,
                               IGraphicsVertexBuffer** buffer) override;
    int32_t CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                              IGraphicsIndexBuffer** buffer) override;
    int32_t BeginStateBlock() override;
    int32_t EndStateBlock(uint32_t* token) override;
    int32_t CaptureStateBlock(uint32_t) override { return 0; }
    int32_t ApplyStateBlock(uint32_t) override { return 0; }
    int32_t DeleteStateBlock(uint32_t) override { return 0; }
    int32_t SetRenderState(uint32_t, uint32_t) override { return 0; }
    int32_t SetTextureStageState(uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t SetTexture(uint32_t, IGraphicsTexture*) override { return 0; }
    int32_t SetVertexShader(uint32_t) override { return 0; }
    int32_t SetPixelShader(uint32_t) override { return 0; }
    int32_t SetStreamSource(uint32_t, IGraphicsVertexBuffer*, uint32_t) override { return 0; }
    int32_t SetIndices(IGraphicsIndexBuffer*, uint32_t) override { return 0; }
    int32_t DrawPrimitive(uint32_t type, uint32_t, uint32_t count) override {
        if (type == D3DPT_TRIANGLELIST) listVertices += 3 * uint64_t{count};
        return 0;
    }
    int32_t DrawIndexedPrimitive(uint32_t, uint32_t, uint32_t vertexCount, uint32_t, uint32_t) override {
        listVertices += vertexCount;
        return 0;
    }

    // Vertices drawn as lists so far, each once: what the benchmarks weigh
    // the text's bytes by.
    uint64_t ListVertices() const { return listVertices; }

private:
    DisplayMode mode;
    DeviceCaps caps;
    bool recording = false;
    uint32_t lastToken = 0;
    uint64_t listVertices = 0;
};

}  // namespace backends

#endif
