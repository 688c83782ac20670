/*
 * Drives D3D8GraphicsDevice against a real Direct3D 8 device and checks that each call lands on
 * it. The calls cover display mode and caps, a managed texture's contents across locks, discarding
 * locks on a dynamic vertex buffer, state blocks, texture and stream bindings, the focus window,
 * and a TextureFont drawing to the back buffer. Most results are read back from the underlying
 * device rather than through the adapter. A separate test checks that an adapter with no device
 * refuses every call, nulls the objects it would have returned and leaves the token as it was.
 */
#include "backends/win32/d3d8_graphics_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "kernel/console/texture_font.h"
#include "backends/win32/d3d8_graphics_objects.h"
#include "backends/win32/gdi_glyph_rasteriser.h"
#include "tests/support/win32_test_device.h"

namespace {

using backends::D3D8GraphicsDevice;

// One device for all: making one takes seconds under wine. Every test
// leaves it with the references it found.
class D3D8GraphicsDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shared = new Win32TestDevice; }
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }

    void SetUp() override {
        // Stops each test early if the shared device could not be made, with Error() expected
        // empty otherwise.
        ASSERT_EQ("", test.Error());
        // Taken before SetDevice and compared in TearDown while the adapter is still alive, so the
        // adapter is expected to leave the device's count as it found it.
        references = ComReferences(test.Device());
        adapter.SetDevice(test.Device());
    }

    void TearDown() override {
        if (test.Device() != nullptr) {
            EXPECT_EQ(references, ComReferences(test.Device()));
        }
    }

    // Reads straight from the device, so a value set through the adapter is seen only if it really
    // reached the device.
    DWORD RenderState(D3DRENDERSTATETYPE state) {
        DWORD value = 0;
        EXPECT_EQ(D3D_OK, test.Device()->GetRenderState(state, &value));
        return value;
    }

    static inline Win32TestDevice* shared = nullptr;
    Win32TestDevice& test = *shared;
    D3D8GraphicsDevice adapter;
    ULONG references = 0;
};

TEST_F(D3D8GraphicsDeviceTest, ReportsTheDesktopModeAndTheTextureLimit) {
    D3DDISPLAYMODE desktop{};
    ASSERT_EQ(D3D_OK, test.Direct3D()->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop));
    DisplayMode mode{};
    ASSERT_EQ(D3D_OK, adapter.GetDisplayMode(&mode));
    EXPECT_EQ(desktop.Width, mode.Width);
    EXPECT_EQ(desktop.Height, mode.Height);
    EXPECT_EQ(static_cast<uint32_t>(desktop.Format), mode.Format);
    DeviceCaps caps{};
    ASSERT_EQ(D3D_OK, adapter.GetDeviceCaps(&caps));
    EXPECT_GE(caps.MaxTextureWidth, 256u);
}

TEST_F(D3D8GraphicsDeviceTest, ManagedGlyphTextureKeepsWhatIsWritten) {
    IGraphicsTexture* texture = nullptr;
    ASSERT_EQ(D3D_OK, adapter.CreateTexture(256, 256, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &texture));
    ASSERT_NE(nullptr, texture);
    // A live texture holds one reference to the device until it is released.
    EXPECT_EQ(references + 1, ComReferences(test.Device()));
    LockedRect locked{};
    ASSERT_EQ(D3D_OK, texture->LockRect(0, &locked, 0));
    // 256 texels of A4R4G4B4 take 2 bytes each, so a row needs at least 512 bytes; rows are
    // addressed by Pitch because it may be larger.
    ASSERT_GE(locked.Pitch, 512);
    auto* rows = static_cast<uint8_t*>(locked.pBits);
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x) reinterpret_cast<uint16_t*>(rows + y * locked.Pitch)[x] = uint16_t(x * 256 + y);
    ASSERT_EQ(D3D_OK, texture->UnlockRect(0));
    ASSERT_EQ(D3D_OK, texture->LockRect(0, &locked, 0));
    rows = static_cast<uint8_t*>(locked.pBits);
    EXPECT_EQ(0x0000, reinterpret_cast<uint16_t*>(rows)[0]);
    // Row 254, column 255 holds 255 * 256 + 254 = 65534, which is 0xFFFE.
    EXPECT_EQ(0xFFFE, reinterpret_cast<uint16_t*>(rows + 254 * locked.Pitch)[255]);
    EXPECT_EQ(D3D_OK, texture->UnlockRect(0));
    texture->Release();
}

TEST_F(D3D8GraphicsDeviceTest, DynamicVertexBufferLocksWholeWithDiscard) {
    IGraphicsVertexBuffer* buffer = nullptr;
    ASSERT_EQ(D3D_OK, adapter.CreateVertexBuffer(8400, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT, &buffer));
    ASSERT_NE(nullptr, buffer);
    for (int round = 0; round < 2; ++round) {
        uint8_t* data = nullptr;
        // Offset and size 0 lock the whole 8400 bytes; the second round checks the buffer can be
        // locked again with discard after being filled.
        ASSERT_EQ(D3D_OK, buffer->Lock(0, 0, &data, D3DLOCK_DISCARD));
        ASSERT_NE(nullptr, data);
        std::fill(data, data + 8400, uint8_t(round));
        EXPECT_EQ(D3D_OK, buffer->Unlock());
    }
    buffer->Release();
}

TEST_F(D3D8GraphicsDeviceTest, StateBlockRecordsCapturesAndApplies) {
    ASSERT_EQ(D3D_OK, adapter.SetRenderState(D3DRS_ALPHAREF, 3));
    ASSERT_EQ(D3D_OK, adapter.BeginStateBlock());
    adapter.SetRenderState(D3DRS_ALPHAREF, 8);
    uint32_t token = 0;
    ASSERT_EQ(D3D_OK, adapter.EndStateBlock(&token));
    ASSERT_NE(0u, token);
    EXPECT_EQ(3u, RenderState(D3DRS_ALPHAREF));  // recorded, not applied
    ASSERT_EQ(D3D_OK, adapter.ApplyStateBlock(token));
    EXPECT_EQ(8u, RenderState(D3DRS_ALPHAREF));
    adapter.SetRenderState(D3DRS_ALPHAREF, 5);
    // Capture overwrites the block's recorded 8 with the current 5, so applying it after setting 6
    // brings back 5.
    ASSERT_EQ(D3D_OK, adapter.CaptureStateBlock(token));
    adapter.SetRenderState(D3DRS_ALPHAREF, 6);
    ASSERT_EQ(D3D_OK, adapter.ApplyStateBlock(token));
    EXPECT_EQ(5u, RenderState(D3DRS_ALPHAREF));
    EXPECT_EQ(D3D_OK, adapter.DeleteStateBlock(token));
}

TEST_F(D3D8GraphicsDeviceTest, TextureAndStreamGoToTheDeviceAsTheirObjects) {
    IGraphicsTexture* texture = nullptr;
    IGraphicsVertexBuffer* buffer = nullptr;
    ASSERT_EQ(D3D_OK, adapter.CreateTexture(16, 16, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &texture));
    ASSERT_EQ(D3D_OK, adapter.CreateVertexBuffer(280, D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &buffer));
    IDirect3DDevice8* device = test.Device();
    // Binds and then clears, so passing null is also checked to unbind the stage and the stream on
    // the device.
    for (bool set : {true, false}) {
        SCOPED_TRACE(set ? "set" : "cleared");
        ASSERT_EQ(D3D_OK, adapter.SetTexture(0, set ? texture : nullptr));
        ASSERT_EQ(D3D_OK, adapter.SetStreamSource(0, set ? buffer : nullptr, 28));
        IDirect3DBaseTexture8* onStage = nullptr;
        IDirect3DVertexBuffer8* onStream = nullptr;
        UINT stride = 0;
        ASSERT_EQ(D3D_OK, device->GetTexture(0, &onStage));
        ASSERT_EQ(D3D_OK, device->GetStreamSource(0, &onStream, &stride));
        // The adapter's objects wrap device objects, and the comparison is by pointer to the
        // wrapped one.
        IDirect3DBaseTexture8* const madeTexture = static_cast<backends::D3D8Texture*>(texture)->Texture();
        EXPECT_EQ(set ? madeTexture : nullptr, onStage);
        EXPECT_EQ(set ? static_cast<backends::D3D8VertexBuffer*>(buffer)->Buffer() : nullptr, onStream);
        // GetTexture and GetStreamSource add a reference to what they return; releasing them keeps
        // TearDown's count equal.
        if (onStage != nullptr) onStage->Release();
        if (onStream != nullptr) onStream->Release();
    }
    texture->Release();
    buffer->Release();
}

TEST_F(D3D8GraphicsDeviceTest, NamesTheWindowTheDeviceWasMadeFor) {
    EXPECT_EQ(test.Window(), adapter.FocusWindow());
    // A default-made adapter has no device and so no window.
    EXPECT_EQ(nullptr, D3D8GraphicsDevice().FocusWindow());
}

TEST(D3D8GraphicsDeviceWithoutDeviceTest, EveryCallFails) {
    D3D8GraphicsDevice adapter;
    DisplayMode mode{};
    DeviceCaps caps{};
    // texture and buffer start non-null so the checks at the end show that a failed create sets
    // them to null; token starts at 7 to show that a failed EndStateBlock leaves it.
    IGraphicsTexture* texture = reinterpret_cast<IGraphicsTexture*>(&mode);
    IGraphicsVertexBuffer* buffer = reinterpret_cast<IGraphicsVertexBuffer*>(&mode);
    uint32_t token = 7;
    const std::vector<int32_t> results = {
        adapter.GetDisplayMode(&mode),
        adapter.GetDeviceCaps(&caps),
        adapter.CreateTexture(16, 16, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &texture),
        adapter.CreateVertexBuffer(280, 0, 0, D3DPOOL_DEFAULT, &buffer),
        adapter.BeginStateBlock(),
        adapter.EndStateBlock(&token),
        adapter.CaptureStateBlock(1),
        adapter.ApplyStateBlock(1),
        adapter.DeleteStateBlock(1),
        adapter.SetRenderState(D3DRS_ALPHAREF, 8),
        adapter.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE),
        adapter.SetTexture(0, nullptr),
        adapter.SetVertexShader(0x144),
        adapter.SetPixelShader(0),
        adapter.SetStreamSource(0, nullptr, 28),
        adapter.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1),
    };
    for (size_t call = 0; call < results.size(); ++call) EXPECT_EQ(D3DERR_INVALIDCALL, results[call]) << "call " << call;
    EXPECT_EQ(nullptr, texture);
    EXPECT_EQ(nullptr, buffer);
    EXPECT_EQ(7u, token);
}

// The console's font drawn for real: GDI glyphs in a texture, a batch of
// screen-space triangles, the device's states put back afterwards.
TEST_F(D3D8GraphicsDeviceTest, TextureFontDrawsTextOnTheScreen) {
    backends::GdiGlyphRasteriser rasteriser;
    const std::unique_ptr<TextureFont> font(TextureFont::Create(adapter, rasteriser));
    ASSERT_EQ(0, font->RestoreFontObjects());
    // Set before drawing, so reading it after EndText shows the font puts back the states it
    // changed.
    adapter.SetRenderState(D3DRS_ALPHAREF, 3);
    ASSERT_TRUE(test.Clear(0xFF000000));
    ASSERT_EQ(D3D_OK, test.Device()->BeginScene());
    ASSERT_EQ(0, font->BeginText());
    EXPECT_EQ(0, font->DrawString(10, 10, 0xFFFFFFFF, "WWWW", ITextureFont::kNoLimit));
    font->EndText();
    ASSERT_EQ(D3D_OK, test.Device()->EndScene());
    EXPECT_EQ(3u, RenderState(D3DRS_ALPHAREF));
    ASSERT_EQ(D3D_OK, test.Device()->Present(nullptr, nullptr, nullptr, nullptr));
    // Four cells of 8 × 15 pixels from (10, 10); nothing elsewhere.
    uint32_t lit = 0;
    for (uint32_t y = 10; y < 25; ++y)
        for (uint32_t x = 10; x < 42; ++x) lit += test.BackBufferPixel(x, y).value_or(0) != 0;
    EXPECT_GT(lit, 40u);
    // A pixel far from the text must read 0, so nothing was drawn outside the cells.
    EXPECT_EQ(std::optional<uint32_t>{0}, test.BackBufferPixel(100, 100));
}

}  // namespace
