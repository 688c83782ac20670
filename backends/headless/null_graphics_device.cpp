/*
 * Answers with the display mode and caps fixed at construction. It makes textures after
 * MemoryTexture's own check, and buffers of any length, in memory. It hands out counting
 * state-block tokens only between a matching begin and end.
 */
#include "backends/headless/null_graphics_device.h"

#include "kernel/console/d3d8_values.h"
#include "backends/headless/memory_graphics_objects.h"

namespace backends {

NullGraphicsDevice::NullGraphicsDevice(uint32_t width, uint32_t height, uint32_t maxTextureWidth)
    : mode{width, height, 60, D3DFMT_X8R8G8B8}, caps{maxTextureWidth} {}

int32_t NullGraphicsDevice::GetDisplayMode(DisplayMode* displayMode) {
    *displayMode = mode;
    return D3D_OK;
}

int32_t NullGraphicsDevice::GetDeviceCaps(DeviceCaps* deviceCaps) {
    *deviceCaps = caps;
    return D3D_OK;
}

int32_t NullGraphicsDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t, uint32_t format,
                                          uint32_t, IGraphicsTexture** texture) {
    if (!MemoryTexture::CanHold(width, height, levels, format, caps.MaxTextureWidth)) return D3DERR_INVALIDCALL;
    *texture = new MemoryTexture(width, height, format);
    return D3D_OK;
}

int32_t NullGraphicsDevice::CreateVertexBuffer(uint32_t length, uint32_t, uint32_t, uint32_t,
                                               IGraphicsVertexBuffer** buffer) {
    *buffer = new MemoryVertexBuffer(length);
    return D3D_OK;
}

int32_t NullGraphicsDevice::CreateIndexBuffer(uint32_t length, uint32_t, uint32_t, uint32_t,
                                              IGraphicsIndexBuffer** buffer) {
    *buffer = new MemoryIndexBuffer(length);
    return D3D_OK;
}

int32_t NullGraphicsDevice::BeginStateBlock() {
    // Nested recording is refused, as is an end without a begin.
    if (recording) return D3DERR_INVALIDCALL;
    recording = true;
    return D3D_OK;
}

int32_t NullGraphicsDevice::EndStateBlock(uint32_t* token) {
    if (!recording) return D3DERR_INVALIDCALL;
    recording = false;
    *token = ++lastToken;
    return D3D_OK;
}

}  // namespace backends
