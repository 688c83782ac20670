/*
 * Stands in for a graphics device. Each call is appended to calls by name and arguments before
 * anything else, and a call whose name is in failing is still recorded but returns
 * D3DERR_INVALIDCALL. Textures and buffers it creates get serial numbers from one counter, and
 * calls on them are recorded through the device. Render, stage and texture settings live in state
 * sets that state blocks save and restore. Draws copy the vertices they read into draws for tests
 * to inspect.
 */
#include "tests/support/recording_device.h"

#include <cstring>

std::ostream& operator<<(std::ostream& out, const DeviceCall& call) {
    out << call.name << '(';
    // Prints a call as name(arg, arg), for example SetTexture(0, 3), so test failure messages show
    // it.
    for (size_t i = 0; i < call.arguments.size(); ++i) out << (i == 0 ? "" : ", ") << call.arguments[i];
    return out << ')';
}

// Calls on the objects are recorded by the device that made them.
class RecordingDevice::Texture final : public backends::MemoryTexture {
public:
    Texture(RecordingDevice& device, uint32_t width, uint32_t height, uint32_t format)
        : backends::MemoryTexture(width, height, format), device(device), serial(device.Register(this)) {}
    int32_t LockRect(uint32_t level, LockedRect* locked, uint32_t flags) override {
        // A failing LockRect never reaches the base, so the texture stays unlocked.
        if (!device.Record("LockRect", {serial, level, flags})) return D3DERR_INVALIDCALL;
        return backends::MemoryTexture::LockRect(level, locked, flags);
    }
    int32_t UnlockRect(uint32_t level) override {
        device.Record("UnlockRect", {serial, level});
        return backends::MemoryTexture::UnlockRect(level);
    }
    void Release() override {
        device.Record("Release", {serial});
        // Forgotten before the base Release so the device's maps hold no pointer past its release;
        // later lookups of it give serial 0.
        device.Forget(this);
        backends::MemoryTexture::Release();
    }

private:
    RecordingDevice& device;
    uint32_t serial;
};

template <typename Memory>
class RecordingDevice::Buffer final : public Memory {
public:
    Buffer(RecordingDevice& device, uint32_t length) : Memory(length), device(device), serial(device.Register(this)) {}
    int32_t Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) override {
        if (!device.Record("Lock", {serial, offset, size, flags})) return D3DERR_INVALIDCALL;
        const int32_t result = Memory::Lock(offset, size, data, flags);
        // A real device hands out other memory on discard: garbage in place
        // of the old contents shows a draw that still counted on them.
        if (result == D3D_OK && (flags & D3DLOCK_DISCARD) != 0) std::memset(*data - offset, 0xCD, Memory::Length());
        return result;
    }
    int32_t Unlock() override {
        device.Record("Unlock", {serial});
        return Memory::Unlock();
    }
    void Release() override {
        device.Record("Release", {serial});
        device.Forget(this);
        Memory::Release();
    }

private:
    RecordingDevice& device;
    uint32_t serial;
};

bool RecordingDevice::Record(const char* name, std::vector<uint32_t> arguments) {
    calls.push_back({name, std::move(arguments)});
    // The vector is moved into the log; the result only says whether name is on the failing list.
    return failing.count(name) == 0;
}

uint32_t RecordingDevice::Register(const backends::MemoryTexture* texture) {
    // One counter serves all three kinds, so a serial names one object whichever map holds it.
    serials[texture] = ++lastSerial;
    textures[lastSerial] = texture;
    return lastSerial;
}

uint32_t RecordingDevice::Register(const backends::MemoryVertexBuffer* buffer) {
    serials[buffer] = ++lastSerial;
    buffers[lastSerial] = buffer;
    return lastSerial;
}

uint32_t RecordingDevice::Register(const backends::MemoryIndexBuffer* buffer) {
    serials[buffer] = ++lastSerial;
    indexBuffers[lastSerial] = buffer;
    return lastSerial;
}

void RecordingDevice::Forget(const void* object) {
    // Removed from every map because the serial alone does not say which kind the object was; an
    // unknown object has serial 0, and erasing that changes nothing.
    const uint32_t serial = SerialOf(object);
    textures.erase(serial);
    buffers.erase(serial);
    indexBuffers.erase(serial);
    serials.erase(object);
}

uint32_t RecordingDevice::SerialOf(const void* object) const {
    const auto found = serials.find(object);
    return found == serials.end() ? 0 : found->second;
}

const backends::MemoryTexture* RecordingDevice::TextureBySerial(uint32_t serial) const {
    const auto found = textures.find(serial);
    return found == textures.end() ? nullptr : found->second;
}

const backends::MemoryVertexBuffer* RecordingDevice::BufferBySerial(uint32_t serial) const {
    const auto found = buffers.find(serial);
    return found == buffers.end() ? nullptr : found->second;
}

int32_t RecordingDevice::GetDisplayMode(DisplayMode* mode) {
    if (!Record("GetDisplayMode", {})) return D3DERR_INVALIDCALL;
    *mode = displayMode;
    return D3D_OK;
}

int32_t RecordingDevice::GetDeviceCaps(DeviceCaps* deviceCaps) {
    if (!Record("GetDeviceCaps", {})) return D3DERR_INVALIDCALL;
    *deviceCaps = caps;
    return D3D_OK;
}

int32_t RecordingDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                       uint32_t format, uint32_t pool, IGraphicsTexture** texture) {
    // Also fails when MemoryTexture::CanHold rejects the size, levels or format against
    // caps.MaxTextureWidth; either way the call is already in the log.
    if (!Record("CreateTexture", {width, height, levels, usage, format, pool}) ||
        !backends::MemoryTexture::CanHold(width, height, levels, format, caps.MaxTextureWidth))
        return D3DERR_INVALIDCALL;
    *texture = new Texture(*this, width, height, format);
    return D3D_OK;
}

int32_t RecordingDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t vertexFormat, uint32_t pool,
                                            IGraphicsVertexBuffer** buffer) {
    if (!Record("CreateVertexBuffer", {length, usage, vertexFormat, pool})) return D3DERR_INVALIDCALL;
    *buffer = new Buffer<backends::MemoryVertexBuffer>(*this, length);
    return D3D_OK;
}

int32_t RecordingDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                                           IGraphicsIndexBuffer** buffer) {
    if (!Record("CreateIndexBuffer", {length, usage, format, pool})) return D3DERR_INVALIDCALL;
    *buffer = new Buffer<backends::MemoryIndexBuffer>(*this, length);
    return D3D_OK;
}

int32_t RecordingDevice::BeginStateBlock() {
    // Nesting is refused: a second Begin while recording fails, and recorded starts empty for each
    // new block.
    if (!Record("BeginStateBlock", {}) || recording) return D3DERR_INVALIDCALL;
    recording = true;
    recorded = StateSet{};
    return D3D_OK;
}

int32_t RecordingDevice::EndStateBlock(uint32_t* token) {
    if (!Record("EndStateBlock", {}) || !recording) return D3DERR_INVALIDCALL;
    recording = false;
    *token = ++lastToken;
    blocks[lastToken] = recorded;
    return D3D_OK;
}

int32_t RecordingDevice::CaptureStateBlock(uint32_t token) {
    const auto found = blocks.find(token);
    if (!Record("CaptureStateBlock", {token}) || found == blocks.end()) return D3DERR_INVALIDCALL;
    StateSet& block = found->second;
    // Only the settings the block already holds are refreshed from current. A setting current
    // lacks is read as 0 and, through operator[], added to current as 0.
    for (auto& setting : block.render) setting.second = current.render[setting.first];
    for (auto& setting : block.stage) setting.second = current.stage[setting.first];
    for (auto& setting : block.textures) setting.second = current.textures[setting.first];
    return D3D_OK;
}

int32_t RecordingDevice::ApplyStateBlock(uint32_t token) {
    const auto found = blocks.find(token);
    if (!Record("ApplyStateBlock", {token}) || found == blocks.end()) return D3DERR_INVALIDCALL;
    const StateSet& block = found->second;
    // Writes the block's values into current and leaves settings outside the block as they are.
    for (const auto& setting : block.render) current.render[setting.first] = setting.second;
    for (const auto& setting : block.stage) current.stage[setting.first] = setting.second;
    for (const auto& setting : block.textures) current.textures[setting.first] = setting.second;
    return D3D_OK;
}

int32_t RecordingDevice::DeleteStateBlock(uint32_t token) {
    // An unknown or already deleted token fails.
    if (!Record("DeleteStateBlock", {token}) || blocks.erase(token) == 0) return D3DERR_INVALIDCALL;
    return D3D_OK;
}

int32_t RecordingDevice::SetRenderState(uint32_t state, uint32_t value) {
    if (!Record("SetRenderState", {state, value})) return D3DERR_INVALIDCALL;
    Target().render[state] = value;
    return D3D_OK;
}

int32_t RecordingDevice::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) {
    if (!Record("SetTextureStageState", {stage, type, value})) return D3DERR_INVALIDCALL;
    Target().stage[{stage, type}] = value;
    return D3D_OK;
}

int32_t RecordingDevice::SetTexture(uint32_t stage, IGraphicsTexture* texture) {
    // A null or released texture is logged as serial 0, but the pointer itself is what the state
    // keeps.
    if (!Record("SetTexture", {stage, SerialOf(texture)})) return D3DERR_INVALIDCALL;
    Target().textures[stage] = texture;
    return D3D_OK;
}

int32_t RecordingDevice::SetVertexShader(uint32_t handle) {
    return Record("SetVertexShader", {handle}) ? D3D_OK : D3DERR_INVALIDCALL;
}

int32_t RecordingDevice::SetPixelShader(uint32_t handle) {
    return Record("SetPixelShader", {handle}) ? D3D_OK : D3DERR_INVALIDCALL;
}

int32_t RecordingDevice::SetStreamSource(uint32_t stream, IGraphicsVertexBuffer* buffer, uint32_t stride) {
    if (!Record("SetStreamSource", {stream, SerialOf(buffer), stride})) return D3DERR_INVALIDCALL;
    // Only stream 0 is kept, as it is the only one draws read.
    if (stream == 0) {
        stream0 = buffer;
        stream0Stride = stride;
    }
    return D3D_OK;
}

int32_t RecordingDevice::SetIndices(IGraphicsIndexBuffer* buffer, uint32_t baseVertexIndex) {
    if (!Record("SetIndices", {SerialOf(buffer), baseVertexIndex})) return D3DERR_INVALIDCALL;
    indices = buffer;
    // The base vertex index is added to every index when an indexed draw reads vertices.
    indicesBase = baseVertexIndex;
    return D3D_OK;
}

// Drawing from a locked buffer or with another vertex layout fails on a
// real device too.
const backends::MemoryVertexBuffer* RecordingDevice::DrawableStream() const {
    // Looking the buffer up by serial rejects one that was never made here or has been released.
    const backends::MemoryVertexBuffer* buffer = BufferBySerial(SerialOf(stream0));
    return buffer == nullptr || buffer->IsLocked() || stream0Stride != kScreenVertexStride ? nullptr : buffer;
}

int32_t RecordingDevice::DrawPrimitive(uint32_t primitiveType, uint32_t startVertex, uint32_t primitiveCount) {
    if (!Record("DrawPrimitive", {primitiveType, startVertex, primitiveCount})) return D3DERR_INVALIDCALL;
    // Drawing past the buffer's end fails on a real device too.
    const backends::MemoryVertexBuffer* buffer = DrawableStream();
    // A triangle list uses three vertices per primitive and any other type primitiveCount + 2: two
    // triangles need 6 vertices as a list and 4 as a strip. The 64-bit sums keep large counts from
    // wrapping past the length check.
    const uint64_t count = primitiveType == D3DPT_TRIANGLELIST ? uint64_t{primitiveCount} * 3 : uint64_t{primitiveCount} + 2;
    // With startVertex 4 and 6 vertices, the buffer must hold at least 10 vertices of
    // kScreenVertexStride bytes.
    if (buffer == nullptr || (uint64_t{startVertex} + count) * kScreenVertexStride > buffer->Length())
        return D3DERR_INVALIDCALL;
    DeviceDraw draw{primitiveType, std::vector<ScreenVertex>(count)};
    std::memcpy(draw.vertices.data(), buffer->Bytes() + startVertex * kScreenVertexStride, count * kScreenVertexStride);
    draws.push_back(std::move(draw));
    return D3D_OK;
}

// Triangle lists of 16-bit indices, as the font draws. The draw keeps the
// vertices in the order the indices name them.
int32_t RecordingDevice::DrawIndexedPrimitive(uint32_t primitiveType, uint32_t minIndex, uint32_t vertexCount,
                                              uint32_t startIndex, uint32_t primitiveCount) {
    if (!Record("DrawIndexedPrimitive", {primitiveType, minIndex, vertexCount, startIndex, primitiveCount}))
        return D3DERR_INVALIDCALL;
    const backends::MemoryVertexBuffer* buffer = DrawableStream();
    const auto found = indexBuffers.find(SerialOf(indices));
    const backends::MemoryIndexBuffer* indexBuffer = found == indexBuffers.end() ? nullptr : found->second;
    const uint64_t count = uint64_t{primitiveCount} * 3;
    // Only triangle lists from a registered, unlocked 16-bit index buffer are drawn, and the
    // buffer must hold startIndex + 3 × primitiveCount indices.
    if (primitiveType != D3DPT_TRIANGLELIST || buffer == nullptr || indexBuffer == nullptr || indexBuffer->IsLocked() ||
        (startIndex + count) * sizeof(uint16_t) > indexBuffer->Length())
        return D3DERR_INVALIDCALL;
    DeviceDraw draw{primitiveType, std::vector<ScreenVertex>(count)};
    for (uint64_t i = 0; i < count; ++i) {
        uint16_t index = 0;
        // Copied out with memcpy, so an index at any byte offset is read without an aligned 16-bit
        // load.
        std::memcpy(&index, indexBuffer->Bytes() + (startIndex + i) * sizeof index, sizeof index);
        // An index outside the range the call names is an error on a real device.
        if (index < minIndex || index >= uint64_t{minIndex} + vertexCount) return D3DERR_INVALIDCALL;
        const uint64_t vertex = uint64_t{indicesBase} + index;
        // With minIndex 0 and vertexCount 4, the indices 0 1 2 2 1 3 pass, and with indicesBase 8
        // they read vertices 8 to 11, each of which must end inside the buffer. A failure partway
        // adds nothing to draws.
        if ((vertex + 1) * kScreenVertexStride > buffer->Length()) return D3DERR_INVALIDCALL;
        std::memcpy(&draw.vertices[i], buffer->Bytes() + vertex * kScreenVertexStride, kScreenVertexStride);
    }
    draws.push_back(std::move(draw));
    return D3D_OK;
}

std::vector<DeviceCall> RecordingDevice::Take() {
    std::vector<DeviceCall> taken;
    // Swapping hands over the log and leaves calls empty, so each Take returns only what came
    // after the previous one; Names reads the log without clearing it.
    taken.swap(calls);
    return taken;
}

std::vector<std::string> RecordingDevice::Names() const {
    std::vector<std::string> names;
    for (const DeviceCall& call : calls) names.push_back(call.name);
    return names;
}

uint32_t RecordingDevice::RenderState(uint32_t state) const {
    const auto found = current.render.find(state);
    // A state never set reads as 0.
    return found == current.render.end() ? 0 : found->second;
}

uint32_t RecordingDevice::TextureStageState(uint32_t stage, uint32_t type) const {
    const auto found = current.stage.find({stage, type});
    return found == current.stage.end() ? 0 : found->second;
}

uint32_t RecordingDevice::TextureSerial(uint32_t stage) const {
    const auto found = current.textures.find(stage);
    // A stage with no texture, or one whose texture has been released, gives serial 0.
    return found == current.textures.end() ? 0 : SerialOf(found->second);
}
