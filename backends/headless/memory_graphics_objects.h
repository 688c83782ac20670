// Textures, vertex buffers and index buffers that keep their contents in
// memory and draw nowhere: what a device without a screen hands out. Each is
// made whole when created, so locking it never allocates.
#ifndef QUORVEL_MEMORY_GRAPHICS_OBJECTS_H
#define QUORVEL_MEMORY_GRAPHICS_OBJECTS_H

#include <cstdint>
#include <vector>

#include "kernel/console/d3d8_values.h"
#include "kernel/console/graphics_device.h"

namespace backends {

// One level of width × height texels. Locking a locked texture, or a level
// other than 0, fails as Direct3D's does.
class MemoryTexture : public IGraphicsTexture {
public:
    // Bytes per texel of a format, 0 for the formats this texture cannot hold.
    static uint32_t BytesPerTexel(uint32_t format);
    // Whether a texture of one level in a format it holds, no side 0 or
    // longer than maxSide, is what was asked for.
    static bool CanHold(uint32_t width, uint32_t height, uint32_t levels, uint32_t format, uint32_t maxSide);

    MemoryTexture(uint32_t width, uint32_t height, uint32_t format);
    int32_t LockRect(uint32_t level, LockedRect* locked, uint32_t flags) override;
    int32_t UnlockRect(uint32_t level) override;
    void Release() override { delete this; }

    uint32_t Pitch() const { return pitch; }
    const uint8_t* Texels() const { return texels.data(); }

protected:
    virtual ~MemoryTexture() = default;

private:
    uint32_t pitch;
    std::vector<uint8_t> texels;
    bool locked = false;
};

// length bytes, of vertices or of indices. Locking a locked buffer, or past
// its end, fails.
template <typename Interface>
class MemoryBuffer : public Interface {
public:
    explicit MemoryBuffer(uint32_t length) : bytes(length) {}
    int32_t Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t) override {
        const uint64_t end = size == 0 ? bytes.size() : uint64_t{offset} + size;
        if (locked || data == nullptr || offset > bytes.size() || end > bytes.size()) return D3DERR_INVALIDCALL;
        locked = true;
        *data = bytes.data() + offset;
        return D3D_OK;
    }
    int32_t Unlock() override {
        if (!locked) return D3DERR_INVALIDCALL;
        locked = false;
        return D3D_OK;
    }
    void Release() override { delete this; }

    uint32_t Length() const { return static_cast<uint32_t>(bytes.size()); }
    bool IsLocked() const { return locked; }
    const uint8_t* Bytes() const { return bytes.data(); }

protected:
    virtual ~MemoryBuffer() = default;

private:
    std::vector<uint8_t> bytes;
    bool locked = false;
};

using MemoryVertexBuffer = MemoryBuffer<IGraphicsVertexBuffer>;
using MemoryIndexBuffer = MemoryBuffer<IGraphicsIndexBuffer>;

}  // namespace backends

#endif
