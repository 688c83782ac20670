/*
 * Sizes a texture's memory from its format's bytes per texel. A lock flag guards its single level,
 * so the texel pointer is handed out once until the texture is unlocked.
 */
#include "backends/headless/memory_graphics_objects.h"

#include <cstddef>

#include "kernel/console/d3d8_values.h"

namespace backends {

uint32_t MemoryTexture::BytesPerTexel(uint32_t format) {
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 4;
    case D3DFMT_A4R4G4B4: return 2;
    default: return 0;
    }
}

bool MemoryTexture::CanHold(uint32_t width, uint32_t height, uint32_t levels, uint32_t format, uint32_t maxSide) {
    // Only one level is kept, so mipmapped requests are refused. An unknown format's 0 bytes per
    // texel is refused too, and never reaches the pitch.
    return levels == 1 && BytesPerTexel(format) != 0 && width != 0 && height != 0 && width <= maxSide &&
           height <= maxSide;
}

MemoryTexture::MemoryTexture(uint32_t width, uint32_t height, uint32_t format)
    : pitch(width * BytesPerTexel(format)), texels(static_cast<size_t>(pitch) * height) {}

int32_t MemoryTexture::LockRect(uint32_t level, LockedRect* rect, uint32_t) {
    if (level != 0 || locked || rect == nullptr) return D3DERR_INVALIDCALL;
    locked = true;
    rect->Pitch = static_cast<int32_t>(pitch);
    rect->pBits = texels.data();
    return D3D_OK;
}

int32_t MemoryTexture::UnlockRect(uint32_t level) {
    if (level != 0 || !locked) return D3DERR_INVALIDCALL;
    locked = false;
    return D3D_OK;
}

}  // namespace backends
