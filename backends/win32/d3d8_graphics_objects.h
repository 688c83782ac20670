// The device's textures, vertex buffers and index buffers as the console sees
// them: each holds one reference to a Direct3D 8 object and gives it back on
// Release.
#ifndef QUORVEL_PLATFORM_D3D8_GRAPHICS_OBJECTS_H
#define QUORVEL_PLATFORM_D3D8_GRAPHICS_OBJECTS_H

#include <d3d8.h>

#include "kernel/console/graphics_device.h"

namespace backends {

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

// A vertex buffer (IDirect3DVertexBuffer8) or an index buffer
// (IDirect3DIndexBuffer8): the two lock alike.
template <typename Interface, typename Direct3DBuffer>
class D3D8Buffer final : public Interface {
public:
    // Takes over the caller's reference.
    explicit D3D8Buffer(Direct3DBuffer* buffer) : buffer(buffer) {}
    D3D8Buffer(const D3D8Buffer&) = delete;
    D3D8Buffer& operator=(const D3D8Buffer&) = delete;

    int32_t Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) override {
        if (data == nullptr) return D3DERR_INVALIDCALL;
        BYTE* bytes = nullptr;
        const HRESULT result = buffer->Lock(offset, size, &bytes, flags);
        *data = SUCCEEDED(result) ? bytes : nullptr;
        return result;
    }
    int32_t Unlock() override { return buffer->Unlock(); }
    void Release() override {
        buffer->Release();
        delete this;
    }

    Direct3DBuffer* Buffer() const { return buffer; }

private:
    ~D3D8Buffer() = default;

    Direct3DBuffer* buffer;
};

using D3D8VertexBuffer = D3D8Buffer<IGraphicsVertexBuffer, IDirect3DVertexBuffer8>;
using D3D8IndexBuffer = D3D8Buffer<IGraphicsIndexBuffer, IDirect3DIndexBuffer8>;

}  // namespace backends

#endif
