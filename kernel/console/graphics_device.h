// The part of the game's IDirect3DDevice8 that the console draws with, as a
// seam: a thin wrapper over the real device on Windows, a recording fake in
// the tests, and a null device for hosts without a screen.
//
// Methods, arguments and results keep Direct3D 8's shapes and numbers (see
// d3d8_values.h), so a wrapper only forwards. Results follow its convention:
// 0 or a negative failure code. Objects handed out are released by their
// one owner with Release.
#ifndef QUORVEL_GRAPHICS_DEVICE_H
#define QUORVEL_GRAPHICS_DEVICE_H

#include <cstdint>

// D3DDISPLAYMODE.
struct DisplayMode {
    uint32_t Width;
    uint32_t Height;
    uint32_t RefreshRate;
    uint32_t Format;
};

// The one field of D3DCAPS8 the font needs.
struct DeviceCaps {
    uint32_t MaxTextureWidth;
};

// D3DLOCKED_RECT: rows of the locked level are Pitch bytes apart.
struct LockedRect {
    int32_t Pitch;
    void* pBits;
};

// IDirect3DTexture8, whole levels only.
class IGraphicsTexture {
public:
    virtual int32_t LockRect(uint32_t level, LockedRect* locked, uint32_t flags) = 0;
    virtual int32_t UnlockRect(uint32_t level) = 0;
    virtual void Release() = 0;

protected:
    ~IGraphicsTexture() = default;
};

// What a vertex buffer and an index buffer share: bytes locked by range. A
// size of 0 locks from offset to the end.
class IGraphicsBuffer {
public:
    virtual int32_t Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) = 0;
    virtual int32_t Unlock() = 0;
    virtual void Release() = 0;

protected:
    ~IGraphicsBuffer() = default;
};

// IDirect3DVertexBuffer8 and IDirect3DIndexBuffer8: two types, so neither
// can be set where the other belongs.
class IGraphicsVertexBuffer : public IGraphicsBuffer {
protected:
    ~IGraphicsVertexBuffer() = default;
};

class IGraphicsIndexBuffer : public IGraphicsBuffer {
protected:
    ~IGraphicsIndexBuffer() = default;
};

class IGraphicsDevice {
public:
    virtual int32_t GetDisplayMode(DisplayMode* mode) = 0;
    virtual int32_t GetDeviceCaps(DeviceCaps* caps) = 0;
    virtual int32_t CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                                  uint32_t pool, IGraphicsTexture** texture) = 0;
    virtual int32_t CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t vertexFormat, uint32_t pool,
                                       IGraphicsVertexBuffer** buffer) = 0;
    virtual int32_t CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                                      IGraphicsIndexBuffer** buffer) = 0;

    // Between Begin and End the settings are recorded into the new block
    // instead of being applied. Capture stores the device's current values of
    // the block's settings in it; Apply sets them.
    virtual int32_t BeginStateBlock() = 0;
    virtual int32_t EndStateBlock(uint32_t* token) = 0;
    virtual int32_t CaptureStateBlock(uint32_t token) = 0;
    virtual int32_t ApplyStateBlock(uint32_t token) = 0;
    virtual int32_t DeleteStateBlock(uint32_t token) = 0;

    virtual int32_t SetRenderState(uint32_t state, uint32_t value) = 0;
    virtual int32_t SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) = 0;
    virtual int32_t SetTexture(uint32_t stage, IGraphicsTexture* texture) = 0;
    // A vertex format (FVF) in place of a shader handle, as Direct3D 8 allows.
    virtual int32_t SetVertexShader(uint32_t handle) = 0;
    virtual int32_t SetPixelShader(uint32_t handle) = 0;
    virtual int32_t SetStreamSource(uint32_t stream, IGraphicsVertexBuffer* buffer, uint32_t stride) = 0;
    virtual int32_t SetIndices(IGraphicsIndexBuffer* indices, uint32_t baseVertexIndex) = 0;
    virtual int32_t DrawPrimitive(uint32_t primitiveType, uint32_t startVertex, uint32_t primitiveCount) = 0;
    // Vertices minIndex to minIndex + vertexCount - 1 (past the base vertex
    // index), triangles from the index at startIndex on.
    virtual int32_t DrawIndexedPrimitive(uint32_t primitiveType, uint32_t minIndex, uint32_t vertexCount,
                                         uint32_t startIndex, uint32_t primitiveCount) = 0;

protected:
    ~IGraphicsDevice() = default;
};

#endif
