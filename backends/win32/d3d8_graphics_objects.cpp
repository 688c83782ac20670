/*
 * Translates lock calls to Direct3D 8 and, on Release, drops the wrapper's one Direct3D reference
 * before deleting the wrapper.
 */
#include "backends/win32/d3d8_graphics_objects.h"

namespace backends {

int32_t D3D8Texture::LockRect(uint32_t level, LockedRect* locked, uint32_t flags) {
    if (locked == nullptr) return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT rect{};
    // A null rectangle locks the whole level; on failure the caller gets pitch 0 and null bits.
    const HRESULT result = texture->LockRect(level, &rect, nullptr, flags);
    *locked = SUCCEEDED(result) ? LockedRect{rect.Pitch, rect.pBits} : LockedRect{0, nullptr};
    return result;
}

int32_t D3D8Texture::UnlockRect(uint32_t level) { return texture->UnlockRect(level); }

void D3D8Texture::Release() {
    texture->Release();
    delete this;
}

}  // namespace backends
