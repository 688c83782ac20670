// The device's textures and vertex buffers as the console sees them: each
// holds one reference to a Direct3D 8 object and gives it back on Release.
#ifndef QUORVEL_PLATFORM_D3D8_GRAPHICS_OBJECTS_H
#define QUORVEL_PLATFORM_D3D8_GRAPHICS_OBJECTS_H

#include <d3d8.h>

#include "kernel/console/graphics_device.h"

namespace platform {

class D3D8Texture final : public IGraphicsTexture {
public:
    // Takes over the caller's reference.
    explicit D3D8Texture(IDirect3DTexture8* texture) : texture(texture) {}
    D3D8Texture(const D3D8Texture&) = delete;
    D3D8Texture& operator=(const D3D8Texture&) = delete;

    int32_t LockRect(uint32_t level, LockedRect* locked, uint32_t flags) override;
    int32_t UnlockRect(uint32_t level) override;
    void Release() override;

    IDirect3DTexture8* Texture() const { return texture; }

private:
    ~D3D8Texture() = default;

    IDirect3DTexture8* texture;
};

class D3D8VertexBuffer final : public IGraphicsVertexBuffer {
public:
    // Takes over the caller's reference.
    explicit D3D8VertexBuffer(IDirect3DVertexBuffer8* buffer) : buffer(buffer) {}
    D3D8VertexBuffer(const D3D8VertexBuffer&) = delete;
    D3D8VertexBuffer& operator=(const D3D8VertexBuffer&) = delete;

    int32_t Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) override;
    int32_t Unlock() override;
    void Release() override;

    IDirect3DVertexBuffer8* Buffer() const { return buffer; }

private:
    ~D3D8VertexBuffer() = default;

    IDirect3DVertexBuffer8* buffer;
};

}  // namespace platform

#endif
