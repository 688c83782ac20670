// The console's graphics device over the game's IDirect3DDevice8: every call
// goes straight to the device. Only the device's own methods are called, so
// nothing needs d3d8.dll's exports.
//
// d3d8.h stays out of this header: the hook includes it, the portable code
// includes its stand-in, and both may include this.
#ifndef QUORVEL_PLATFORM_D3D8_GRAPHICS_DEVICE_H
#define QUORVEL_PLATFORM_D3D8_GRAPHICS_DEVICE_H

#include <cstdint>

#include "kernel/console/graphics_device.h"

struct IDirect3DDevice8;

namespace backends {

// Textures and buffers it hands out hold their Direct3D objects; the ones
// given to SetTexture, SetStreamSource and SetIndices must be its own (or
// null).
// Without a device every call fails with D3DERR_INVALIDCALL.
class D3D8GraphicsDevice final : public IGraphicsDevice {
public:
    // The game's device, told again every frame; never null after the first.
    // Not owned: no reference is taken.
    void SetDevice(IDirect3DDevice8* gameDevice) { device = gameDevice; }
    // The window the game made its device for (an HWND, the focus window);
    // null without a device or when the game named none.
    void* FocusWindow() const;

    int32_t GetDisplayMode(DisplayMode* mode) override;
    int32_t GetDeviceCaps(DeviceCaps* caps) override;
    int32_t CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                          uint32_t pool, IGraphicsTexture** texture) override;
    int32_t CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t vertexFormat, uint32_t pool,
                               IGraphicsVertexBuffer** buffer) override;
    int32_t CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                              IGraphicsIndexBuffer** buffer) override;
    int32_t BeginStateBlock() override;
    int32_t EndStateBlock(uint32_t* token) override;
    int32_t CaptureStateBlock(uint32_t token) override;
    int32_t ApplyStateBlock(uint32_t token) override;
    int32_t DeleteStateBlock(uint32_t token) override;
    int32_t SetRenderState(uint32_t state, uint32_t value) override;
    int32_t SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) override;
    int32_t SetTexture(uint32_t stage, IGraphicsTexture* texture) override;
    int32_t SetVertexShader(uint32_t handle) override;
    int32_t SetPixelShader(uint32_t handle) override;
    int32_t SetStreamSource(uint32_t stream, IGraphicsVertexBuffer* buffer, uint32_t stride) override;
    int32_t SetIndices(IGraphicsIndexBuffer* indices, uint32_t baseVertexIndex) override;
    int32_t DrawPrimitive(uint32_t primitiveType, uint32_t startVertex, uint32_t primitiveCount) override;
    int32_t DrawIndexedPrimitive(uint32_t primitiveType, uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex,
                                 uint32_t primitiveCount) override;

private:
    IDirect3DDevice8* device = nullptr;
};

}  // namespace backends

#endif
