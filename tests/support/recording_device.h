// A graphics device that keeps every call made to it, in order, and behaves
// enough like Direct3D 8 to be drawn on: textures and vertex buffers hold
// their contents, state blocks record, capture and apply, and each draw keeps
// the vertices it read. Any call can be made to fail by name.
#ifndef QUORVEL_TESTS_RECORDING_DEVICE_H
#define QUORVEL_TESTS_RECORDING_DEVICE_H

#include <cstdint>
#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kernel/console/d3d8_values.h"
#include "kernel/console/graphics_device.h"
#include "backends/headless/memory_graphics_objects.h"
#include "kernel/console/screen_vertex.h"

// One call: its name and its arguments as numbers. Textures and vertex
// buffers appear as their serial numbers (1 for the first one made, 0 for
// none); calls on them name the object first.
struct DeviceCall {
    std::string name;
    std::vector<uint32_t> arguments;

    bool operator==(const DeviceCall& other) const { return name == other.name && arguments == other.arguments; }
};
std::ostream& operator<<(std::ostream& out, const DeviceCall& call);

// Vertices compare bit for bit.
inline bool operator==(const ScreenVertex& a, const ScreenVertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline std::ostream& operator<<(std::ostream& out, const ScreenVertex& v) {
    return out << "(" << v.x << ", " << v.y << ", 0x" << std::hex << v.colour << std::dec << ", " << v.u << ", " << v.v
               << ")";
}

// What one DrawPrimitive or DrawIndexedPrimitive drew.
struct DeviceDraw {
    uint32_t primitiveType;
    std::vector<ScreenVertex> vertices;
};

class RecordingDevice final : public IGraphicsDevice {
public:
    RecordingDevice() = default;
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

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
    int32_t SetIndices(IGraphicsIndexBuffer* buffer, uint32_t baseVertexIndex) override;
    int32_t DrawPrimitive(uint32_t primitiveType, uint32_t startVertex, uint32_t primitiveCount) override;
    int32_t DrawIndexedPrimitive(uint32_t primitiveType, uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex,
                                 uint32_t primitiveCount) override;

    // The calls since the last Take, which forgets them.
    std::vector<DeviceCall> Take();
    // The names of the calls since the last Take, without forgetting them.
    std::vector<std::string> Names() const;

    // Current settings; 0 for one never set.
    uint32_t RenderState(uint32_t state) const;
    uint32_t TextureStageState(uint32_t stage, uint32_t type) const;
    // Serial number of the texture set on a stage, 0 for none.
    uint32_t TextureSerial(uint32_t stage) const;
    // The texture or buffer with this serial number, null once released.
    const backends::MemoryTexture* TextureBySerial(uint32_t serial) const;
    const backends::MemoryVertexBuffer* BufferBySerial(uint32_t serial) const;
    uint32_t SerialOf(const void* object) const;
    // Textures and buffers made and not yet released.
    size_t LiveObjects() const { return serials.size(); }

    DisplayMode displayMode{1024, 768, 60, D3DFMT_X8R8G8B8};
    DeviceCaps caps{2048};
    // Names of calls that fail with D3DERR_INVALIDCALL (and are still recorded).
    std::set<std::string> failing;
    std::vector<DeviceCall> calls;
    std::vector<DeviceDraw> draws;

private:
    class Texture;
    template <typename Memory>
    class Buffer;
    struct StateSet {
        std::map<uint32_t, uint32_t> render;
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> stage;
        std::map<uint32_t, IGraphicsTexture*> textures;
    };

    // Records the call; false when it is to fail.
    bool Record(const char* name, std::vector<uint32_t> arguments);
    uint32_t Register(const backends::MemoryTexture* texture);
    uint32_t Register(const backends::MemoryVertexBuffer* buffer);
    uint32_t Register(const backends::MemoryIndexBuffer* buffer);
    void Forget(const void* object);
    // Stream 0's buffer, null when a draw cannot read it.
    const backends::MemoryVertexBuffer* DrawableStream() const;
    // Where settings go: the block being recorded, else the device.
    StateSet& Target() { return recording ? recorded : current; }

    std::map<const void*, uint32_t> serials;
    std::map<uint32_t, const backends::MemoryTexture*> textures;
    std::map<uint32_t, const backends::MemoryVertexBuffer*> buffers;
    std::map<uint32_t, const backends::MemoryIndexBuffer*> indexBuffers;
    uint32_t lastSerial = 0;
    StateSet current;
    std::map<uint32_t, StateSet> blocks;
    bool recording = false;
    StateSet recorded;
    uint32_t lastToken = 0;
    IGraphicsVertexBuffer* stream0 = nullptr;
    uint32_t stream0Stride = 0;
    IGraphicsIndexBuffer* indices = nullptr;
    uint32_t indicesBase = 0;
};

#endif
