#include "backends/win32/d3d8_graphics_objects.h"

namespace platform {

int32_t D3D8Texture::LockRect(uint32_t level, LockedRect* locked, uint32_t flags) {
    if (locked == nullptr) return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT rect{};
    const HRESULT result = texture->LockRect(level, &rect, nullptr, flags);
    *locked = SUCCEEDED(result) ? LockedRect{rect.Pitch, rect.pBits} : LockedRect{0, nullptr};
    return result;
}

int32_t D3D8Texture::UnlockRect(uint32_t level) { return texture->UnlockRect(level); }

void D3D8Texture::Release() {
    texture->Release();
    delete this;
}

int32_t D3D8VertexBuffer::Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) {
    if (data == nullptr) return D3DERR_INVALIDCALL;
    BYTE* bytes = nullptr;
    const HRESULT result = buffer->Lock(offset, size, &bytes, flags);
    *data = SUCCEEDED(result) ? bytes : nullptr;
    return result;
}

int32_t D3D8VertexBuffer::Unlock() { return buffer->Unlock(); }

void D3D8VertexBuffer::Release() {
    buffer->Release();
    delete this;
}

}  // namespace platform
