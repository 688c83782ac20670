/*
 * Forwards each IGraphicsDevice call to the game's IDirect3DDevice8. It converts the portable
 * integers to Direct3D enums and structs and back, and wraps created objects so the console holds
 * them by interface. A missing device or a null out-pointer fails with D3DERR_INVALIDCALL before
 * Direct3D sees the call. Textures and buffers passed back in are unwrapped by casting to this
 * backend's wrappers.
 */
#include "backends/win32/d3d8_graphics_device.h"

#include <d3d8.h>

#include <new>

#include "backends/win32/d3d8_graphics_objects.h"

namespace backends {

namespace {

// Wraps a new Direct3D object; without memory for the wrapper the object
// goes back at once.
template <typename Wrapper, typename Interface, typename Result>
int32_t Wrapped(HRESULT created, Interface* object, Result** out) {
    // A failed create returns Direct3D's own HRESULT; the caller has already nulled the
    // out-pointer.
    if (FAILED(created)) return created;
    // nothrow new turns a failed allocation into E_OUTOFMEMORY rather than an exception.
    Wrapper* wrapper = new (std::nothrow) Wrapper(object);
    if (wrapper == nullptr) {
        // This drops the one reference the create gave, so a failed wrap leaks nothing.
        object->Release();
        return E_OUTOFMEMORY;
    }
    *out = wrapper;
    return D3D_OK;
}

}  // namespace

void* D3D8GraphicsDevice::FocusWindow() const {
    D3DDEVICE_CREATION_PARAMETERS creation{};
    // Any failure to get the creation parameters is reported as no window.
    if (device == nullptr || FAILED(device->GetCreationParameters(&creation))) return nullptr;
    return creation.hFocusWindow;
}

int32_t D3D8GraphicsDevice::GetDisplayMode(DisplayMode* mode) {
    if (device == nullptr || mode == nullptr) return D3DERR_INVALIDCALL;
    D3DDISPLAYMODE shown{};
    const HRESULT result = device->GetDisplayMode(&shown);
    // The display format enum is passed on as its plain integer value.
    if (SUCCEEDED(result)) *mode = {shown.Width, shown.Height, shown.RefreshRate, static_cast<uint32_t>(shown.Format)};
    return result;
}

int32_t D3D8GraphicsDevice::GetDeviceCaps(DeviceCaps* caps) {
    if (device == nullptr || caps == nullptr) return D3DERR_INVALIDCALL;
    D3DCAPS8 all{};
    const HRESULT result = device->GetDeviceCaps(&all);
    // Only the largest texture width is copied; the caller's other fields stay as they were.
    if (SUCCEEDED(result)) caps->MaxTextureWidth = all.MaxTextureWidth;
    return result;
}

int32_t D3D8GraphicsDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                          uint32_t format, uint32_t pool, IGraphicsTexture** texture) {
    // The out-pointer is checked, then nulled before anything can fail, so each later failure
    // leaves the caller null.
    if (texture == nullptr) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (device == nullptr) return D3DERR_INVALIDCALL;
    IDirect3DTexture8* made = nullptr;
    // The integers are cast straight to D3DFORMAT and D3DPOOL, so their values must be Direct3D's
    // own.
    const HRESULT result = device->CreateTexture(width, height, levels, usage, static_cast<D3DFORMAT>(format),
                                                 static_cast<D3DPOOL>(pool), &made);
    // Wrapping hands the new reference to a D3D8Texture, which gives it back on its own Release.
    return Wrapped<D3D8Texture>(result, made, texture);
}

int32_t D3D8GraphicsDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t vertexFormat, uint32_t pool,
                                               IGraphicsVertexBuffer** buffer) {
    // As with textures, each later failure leaves *buffer null.
    if (buffer == nullptr) return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (device == nullptr) return D3DERR_INVALIDCALL;
    IDirect3DVertexBuffer8* made = nullptr;
    // vertexFormat passes to Direct3D unconverted.
    const HRESULT result = device->CreateVertexBuffer(length, usage, vertexFormat, static_cast<D3DPOOL>(pool), &made);
    return Wrapped<D3D8VertexBuffer>(result, made, buffer);
}

int32_t D3D8GraphicsDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                                              IGraphicsIndexBuffer** buffer) {
    if (buffer == nullptr) return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (device == nullptr) return D3DERR_INVALIDCALL;
    IDirect3DIndexBuffer8* made = nullptr;
    const HRESULT result =
        device->CreateIndexBuffer(length, usage, static_cast<D3DFORMAT>(format), static_cast<D3DPOOL>(pool), &made);
    return Wrapped<D3D8IndexBuffer>(result, made, buffer);
}

// Direct3D keeps the recording state itself, unlike the null device's flag.
int32_t D3D8GraphicsDevice::BeginStateBlock() { return device != nullptr ? device->BeginStateBlock() : D3DERR_INVALIDCALL; }

int32_t D3D8GraphicsDevice::EndStateBlock(uint32_t* token) {
    if (device == nullptr || token == nullptr) return D3DERR_INVALIDCALL;
    DWORD made = 0;
    // Whatever Direct3D writes, a failed end gives the caller token 0.
    const HRESULT result = device->EndStateBlock(&made);
    *token = SUCCEEDED(result) ? made : 0;
    return result;
}

int32_t D3D8GraphicsDevice::CaptureStateBlock(uint32_t token) {
    // Tokens are the ones EndStateBlock returned, passed on unchecked.
    return device != nullptr ? device->CaptureStateBlock(token) : D3DERR_INVALIDCALL;
}

int32_t D3D8GraphicsDevice::ApplyStateBlock(uint32_t token) {
    return device != nullptr ? device->ApplyStateBlock(token) : D3DERR_INVALIDCALL;
}

int32_t D3D8GraphicsDevice::DeleteStateBlock(uint32_t token) {
    return device != nullptr ? device->DeleteStateBlock(token) : D3DERR_INVALIDCALL;
}

int32_t D3D8GraphicsDevice::SetRenderState(uint32_t state, uint32_t value) {
    // The state number is cast to D3DRENDERSTATETYPE, so its value must be Direct3D's.
    return device != nullptr ? device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(state), value) : D3DERR_INVALIDCALL;
}

int32_t D3D8GraphicsDevice::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) {
    if (device == nullptr) return D3DERR_INVALIDCALL;
    return device->SetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(type), value);
}

int32_t D3D8GraphicsDevice::SetTexture(uint32_t stage, IGraphicsTexture* texture) {
    if (device == nullptr) return D3DERR_INVALIDCALL;
    // The static_cast unwrap is valid only for textures this device made; null clears the stage.
    return device->SetTexture(stage, texture != nullptr ? static_cast<D3D8Texture*>(texture)->Texture() : nullptr);
}

int32_t D3D8GraphicsDevice::SetVertexShader(uint32_t handle) {
    return device != nullptr ? device->SetVertexShader(handle) : D3DERR_INVALIDCALL;
}

int32_t D3D8GraphicsDevice::SetPixelShader(uint32_t handle) {
    return device != nullptr ? device->SetPixelShader(handle) : D3DERR_INVALIDCALL;
}

int32_t D3D8GraphicsDevice::SetStreamSource(uint32_t stream, IGraphicsVertexBuffer* buffer, uint32_t stride) {
    if (device == nullptr) return D3DERR_INVALIDCALL;
    // The same unwrapping applies to the vertex buffer; null unbinds the stream.
    return device->SetStreamSource(stream, buffer != nullptr ? static_cast<D3D8VertexBuffer*>(buffer)->Buffer() : nullptr,
                                   stride);
}

int32_t D3D8GraphicsDevice::SetIndices(IGraphicsIndexBuffer* indices, uint32_t baseVertexIndex) {
    if (device == nullptr) return D3DERR_INVALIDCALL;
    // baseVertexIndex goes with the indices, since Direct3D 8 takes it in SetIndices.
    return device->SetIndices(indices != nullptr ? static_cast<D3D8IndexBuffer*>(indices)->Buffer() : nullptr,
                              baseVertexIndex);
}

int32_t D3D8GraphicsDevice::DrawPrimitive(uint32_t primitiveType, uint32_t startVertex, uint32_t primitiveCount) {
    if (device == nullptr) return D3DERR_INVALIDCALL;
    // primitiveCount counts primitives, not vertices: 4 triangles in a list use 12 vertices.
    return device->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(primitiveType), startVertex, primitiveCount);
}

int32_t D3D8GraphicsDevice::DrawIndexedPrimitive(uint32_t primitiveType, uint32_t minIndex, uint32_t vertexCount,
                                                 uint32_t startIndex, uint32_t primitiveCount) {
    if (device == nullptr) return D3DERR_INVALIDCALL;
    return device->DrawIndexedPrimitive(static_cast<D3DPRIMITIVETYPE>(primitiveType), minIndex, vertexCount, startIndex,
                                        primitiveCount);
}

}  // namespace backends
