/*
 * Tests the in-game service that hooks a fake graphics runtime's Present and Reset at an offset
 * from the runtime's module base. The kernel starts on the second Present, and its device objects
 * are released and restored around a Reset. Any failure must refuse or undo the hook. Each fixture
 * test builds one service over a scripted keyboard, a clock that can throw, a fake player finder,
 * a recording device binding and a recording error box, and reads its results from what those
 * record. Failure paths are checked by the box's texts, by the runtime's method table holding its
 * own Present and Reset again, and by its code bytes being unchanged. Two more tests cover a
 * Present from another device, which must move the console's objects to it, and the cutting of an
 * overlong fatal error text.
 */
#include "kernel/service/in_game_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/fixed_glyph_rasteriser.h"
#include "backends/headless/scripted_keyboard.h"
#include "tests/support/fake_player_finder.h"
#include "tests/support/fake_runtime.h"
#include "tests/support/kernel_fixture.h"
#include "tests/support/read_only_memory.h"

namespace {

using Texts = std::vector<std::string>;

// Keeps every text the service shows, in order, so a test compares the whole list; an empty list
// means no box was shown.
class RecordingBox final : public IFatalErrorBox {
public:
    void Show(const char* text) override { texts.emplace_back(text); }
    Texts texts;
};

// Holds only the device of the latest bind; it stays nullptr until the service binds one.
class RecordingBinding final : public IDeviceBinding {
public:
    void BindDevice(void* device) override { bound = device; }
    void* bound = nullptr;
};

// The whole text the service is expected to show for message, so each comparison checks the
// wording around the message as well.
std::string BoxText(const std::string& message) {
    return "The following error occured:\n\n" + message +
           "\n\nBy pressing OK the game should continue running without problems. Veltrane services will, however, "
           "not be available!";
}

// A clock that can be made to throw, as any call the kernel makes in a
// frame might; it is read when a key goes down.
class FaultyClock final : public platform::ITickCount {
public:
    // Runs the fault, if one is set, before returning, so whatever it throws leaves through the
    // kernel's own call to Now.
    uint32_t Now() override {
        if (fault) fault();
        return 0;
    }
    std::function<void()> fault;
};

// The fake Present's place in the program, as the loader gives it: an
// offset from the base of the module that holds it.
uint8_t* RuntimeBase() { return const_cast<uint8_t*>(static_cast<const uint8_t*>(FakeRuntime::ModuleBase())); }
// Narrowed to the 32-bit offset that InstallHook takes alongside the base.
uint32_t PresentOffset() { return static_cast<uint32_t>(FakeRuntime::PresentCode() - RuntimeBase()); }

// Bytes that are not code: an offset pointing at them gives InstallHook a target it must refuse,
// and the refusal test checks they still read 1 to 8 afterwards.
const uint8_t kNotCode[8] = {1, 2, 3, 4, 5, 6, 7, 8};

// The kernel in a game whose runtime is the fake one.
class InGameServiceTest : public ::testing::Test {
protected:
    // Version 0 is the one these tests use for a known game; the refusal test passes -1 to get the
    // unknown-version box.
    void InstallHook() { service.InstallHook(RuntimeBase(), PresentOffset(), 0); }
    int32_t Present() { return runtime.Present(nullptr, nullptr, nullptr, nullptr); }
    // Together these mean the hook is gone: both method table entries are the runtime's own again
    // and its code bytes are as before.
    void ExpectTheGamesOwnMethods() {
        EXPECT_EQ(FakeRuntime::OwnPresent(), runtime.PresentEntry());
        EXPECT_EQ(FakeRuntime::OwnReset(), runtime.ResetEntry());
        EXPECT_TRUE(FakeRuntime::CodeIsOriginal());
    }

    FakeRuntime runtime;
    FaultyClock clock;
    // Its own clock: a fault is the kernel's to meet, not the test's presses.
    backends::SettableTickCount keyClock;
    backends::ScriptedKeyboard keyboard{keyClock};
    FakePlayerFinder game;
    // The service's kernel gets the faulty clock, while the scripted keyboard stamps its presses
    // with keyClock.
    KernelBackends supplied{keyboard, clock, game};
    RecordingBinding binding;
    RecordingBox box;
    // Declared last, so it is constructed after every backend it refers to and destroyed before
    // them.
    InGameService service{supplied, binding, box};
};

TEST_F(InGameServiceTest, TheKernelStartsOnTheSecondPresentAndDrawsOnTheGamesDevice) {
    InstallHook();
    Present();
    EXPECT_FALSE(service.TheKernel().Initialised());
    EXPECT_EQ(FakeRuntime::kPresentResult, Present());
    // The first Present only installs; the second starts the kernel and still forwards to the
    // game's Present, whose result comes back unchanged.
    EXPECT_TRUE(service.TheKernel().Initialised());
    EXPECT_EQ(runtime.Device(), binding.bound);
    EXPECT_TRUE(keyboard.acquired);
    // Both Presents reached the game's own method, the one that started the kernel included.
    EXPECT_EQ(2, presentCalls.count);
    EXPECT_TRUE(box.texts.empty());
}

TEST_F(InGameServiceTest, AResetReleasesTheDeviceObjectsAndTheNextFrameRestoresThem) {
    InstallHook();
    Present();
    Present();
    // The hooked Reset returns the game's own result and leaves the keyboard unacquired; the
    // Present after it acquires it again.
    EXPECT_EQ(FakeRuntime::kResetResult, runtime.Reset(nullptr));
    EXPECT_FALSE(keyboard.acquired);
    EXPECT_EQ(1, resetCalls.count);
    Present();
    EXPECT_TRUE(keyboard.acquired);
}

TEST_F(InGameServiceTest, WithoutTheRuntimeAKnownGameOrCodeAtTheOffsetTheBoxSaysSoAndNothingIsPatched) {
    struct Case {
        uint8_t* base;
        uint32_t offset;
        int version;
        const char* message;
    };
    // kNotCode's distance from the runtime base, so base plus this offset lands on bytes that are
    // not Present's code.
    const auto notCodeOffset = static_cast<uint32_t>(kNotCode - RuntimeBase());
    // No runtime module, an unknown version, an offset onto non-code bytes and an offset near the
    // top of the 32-bit range: each must give exactly one box and patch nothing.
    const Case cases[] = {
        {nullptr, PresentOffset(), 0, "d3d8.dll not loaded!"},
        {RuntimeBase(), PresentOffset(), -1, "Unknown game version detected!"},
        {RuntimeBase(), notCodeOffset, 0, "Unable to hook the Direct3D 8 device!"},
        {RuntimeBase(), 0xFFFFFFF0, 0, "Unable to hook the Direct3D 8 device!"},
    };
    for (const Case& c : cases) {
        // Cleared so each case's single expected text is compared alone.
        box.texts.clear();
        service.InstallHook(c.base, c.offset, c.version);
        EXPECT_EQ(Texts{BoxText(c.message)}, box.texts);
        EXPECT_TRUE(FakeRuntime::CodeIsOriginal());
        EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}), std::vector<uint8_t>(kNotCode, kNotCode + 8));
        // Two Presents would start a hooked kernel; here they must leave it uninitialised.
        Present();
        Present();
        EXPECT_FALSE(service.TheKernel().Initialised());
    }
}

// A second kernel in the process finds the first one's hooks: it stays out,
// and the first one serves on.
TEST_F(InGameServiceTest, ASecondKernelStaysOutWithoutABox) {
    InstallHook();
    InGameService second{supplied, binding, box};
    // Installing where the first service's hook already sits must show no box and leave the first
    // service serving.
    second.InstallHook(RuntimeBase(), PresentOffset(), 0);
    Present();
    Present();
    EXPECT_TRUE(service.TheKernel().Initialised());
    EXPECT_FALSE(second.TheKernel().Initialised());
    EXPECT_TRUE(box.texts.empty());
}

// A kernel torn down (its library unloaded) leaves nothing that calls into
// it, whether the game had presented or not.
TEST_F(InGameServiceTest, ATornDownHostLeavesTheGameItsOwnPresentAndReset) {
    // With 0 presents the service is torn down before the kernel starts; with 2, after it started.
    for (const int presents : {0, 2}) {
        std::optional<InGameService> served;
        served.emplace(supplied, binding, box);
        served->InstallHook(RuntimeBase(), PresentOffset(), 0);
        for (int frame = 0; frame < presents; ++frame) Present();
        // Destroying the service must unhook: Present and Reset then go straight to the game's
        // methods and return their results.
        served.reset();
        ExpectTheGamesOwnMethods();
        EXPECT_EQ(FakeRuntime::kPresentResult, Present());
        EXPECT_EQ(FakeRuntime::kPresentResult, Present());
        EXPECT_EQ(FakeRuntime::kResetResult, runtime.Reset(nullptr));
    }
    EXPECT_TRUE(box.texts.empty());
}

TEST_F(InGameServiceTest, AMethodTableThatCannotBeMadeWritableShowsTheBoxAndTheGameGoesOn) {
    // A read-only copy of the method table; pointing the runtime's object at it means the hook
    // cannot write its entries.
    const ReadOnlyMemory table(runtime.methods, sizeof runtime.methods);
    // Stops the test if the read-only copy could not be made.
    ASSERT_NE(nullptr, table.Data());
    runtime.object = static_cast<void**>(table.Data());
    InstallHook();
    EXPECT_EQ(FakeRuntime::kPresentResult, Present());
    EXPECT_EQ(FakeRuntime::kPresentResult, Present());
    EXPECT_EQ(Texts{BoxText("Unable to hook the Direct3D 8 device!")}, box.texts);
    EXPECT_TRUE(FakeRuntime::CodeIsOriginal());
    EXPECT_FALSE(service.TheKernel().Initialised());
}

// Whatever the kernel throws in a frame ends its service as a fatal error
// does: one box, the game's own methods back, its frame presented.
TEST_F(InGameServiceTest, AnythingThrownInAFrameEndsTheServiceWithOneBox) {
    struct Case {
        std::function<void()> fault;
        const char* message;
    };
    // A std::exception gets its what() after the prefix, bad_alloc its own message, and anything
    // else a generic text.
    const Case cases[] = {
        {[] { throw std::runtime_error("clock stopped"); }, "Unexpected error: clock stopped"},
        {[] { throw std::bad_alloc(); }, "Out of memory!"},
        {[] { throw 7; }, "Unexpected error!"},
    };
    for (const Case& c : cases) {
        // A fresh service for each case, since each case ends its service.
        InGameService served{supplied, binding, box};
        box.texts.clear();
        // No fault during the two start-up Presents, so the kernel starts normally; the fault is
        // armed only afterwards.
        clock.fault = nullptr;
        served.InstallHook(RuntimeBase(), PresentOffset(), 0);
        Present();
        Present();
        clock.fault = c.fault;
        // A key going down makes the next frame read the faulty clock, where the fault throws.
        keyboard.Press(0x1E);
        // The game's frame is still presented and its result returned although the kernel threw.
        EXPECT_EQ(FakeRuntime::kPresentResult, Present());
        // Released so the shared scripted keyboard starts the next case with no key held.
        keyboard.Release(0x1E);
        EXPECT_EQ(Texts{BoxText(c.message)}, box.texts);
        ExpectTheGamesOwnMethods();
    }
}

TEST_F(InGameServiceTest, AFailedStartUpShowsOneBoxAndGivesTheGameItsOwnMethodsBack) {
    // The scripted keyboard fails the call named here, so start-up on the second Present fails at
    // keyboard creation.
    keyboard.failing = "CreateKeyboard";
    InstallHook();
    Present();
    EXPECT_EQ(FakeRuntime::kPresentResult, Present());
    EXPECT_EQ(Texts{BoxText("Failed to create keyboard device!")}, box.texts);
    ExpectTheGamesOwnMethods();

    // After the failure, Present and Reset reach only the game: no second box, and the counters
    // show 3 Presents and 1 Reset arriving.
    Present();
    runtime.Reset(nullptr);
    EXPECT_EQ(1u, box.texts.size());
    EXPECT_EQ(3, presentCalls.count);
    EXPECT_EQ(1, resetCalls.count);
}

TEST_F(InGameServiceTest, AFailedRestoreAfterAResetEndsTheServiceTheSameWay) {
    InstallHook();
    Present();
    Present();
    runtime.Reset(nullptr);
    // Acquire now fails on the Present after Reset, which is where device objects are restored.
    keyboard.failing = "Acquire";
    Present();
    EXPECT_EQ(Texts{BoxText("Unable to acquire device!")}, box.texts);
    ExpectTheGamesOwnMethods();
}

// Two recording devices, and the graphics adapter drawing on the one the
// game's latest Present brought.
class TwoDevices final : public IGraphicsDevice, public IDeviceBinding {
public:
    explicit TwoDevices(void* secondGameDevice) : secondGameDevice(secondGameDevice) {}
    // Any device other than secondGameDevice, nullptr included, routes calls to first.
    void BindDevice(void* device) override { bound = device == secondGameDevice ? &second : &first; }

    // Each graphics call goes to whichever recording device the latest bind chose, so each device
    // records only what was made on it.
    int32_t GetDisplayMode(DisplayMode* mode) override { return bound->GetDisplayMode(mode); }
    int32_t GetDeviceCaps(DeviceCaps* caps) override { return bound->GetDeviceCaps(caps); }
    int32_t CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                          uint32_t pool, IGraphicsTexture** texture) override {
        return bound->CreateTexture(width, height, levels, usage, format, pool, texture);
    }
    int32_t CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t vertexFormat, uint32_t pool,
                               IGraphicsVertexBuffer** buffer) override {
        return bound->CreateVertexBuffer(length, usage, vertexFormat, pool, buffer);
    }
    int32_t CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                              IGraphicsIndexBuffer** buffer) override {
        return bound->CreateIndexBuffer(length, usage, format, pool, buffer);
    }
    int32_t BeginStateBlock() override { return bound->BeginStateBlock(); }
    int32_t EndStateBlock(uint32_t* token) override { return bound->EndStateBlock(token); }
    int32_t CaptureStateBlock(uint32_t token) override { return bound->CaptureStateBlock(token); }
    int32_t ApplyStateBlock(uint32_t token) override { return bound->ApplyStateBlock(token); }
    int32_t DeleteStateBlock(uint32_t token) override { return bound->DeleteStateBlock(token); }
    int32_t SetRenderState(uint32_t state, uint32_t value) override { return bound->SetRenderState(state, value); }
    int32_t SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) override {
        return bound->SetTextureStageState(stage, type, value);
    }
    int32_t SetTexture(uint32_t stage, IGraphicsTexture* texture) override { return bound->SetTexture(stage, texture); }
    int32_t SetVertexShader(uint32_t handle) override { return bound->SetVertexShader(handle); }
    int32_t SetPixelShader(uint32_t handle) override { return bound->SetPixelShader(handle); }
    int32_t SetStreamSource(uint32_t stream, IGraphicsVertexBuffer* buffer, uint32_t stride) override {
        return bound->SetStreamSource(stream, buffer, stride);
    }
    int32_t SetIndices(IGraphicsIndexBuffer* buffer, uint32_t baseVertexIndex) override {
        return bound->SetIndices(buffer, baseVertexIndex);
    }
    int32_t DrawPrimitive(uint32_t primitiveType, uint32_t startVertex, uint32_t primitiveCount) override {
        return bound->DrawPrimitive(primitiveType, startVertex, primitiveCount);
    }
    int32_t DrawIndexedPrimitive(uint32_t primitiveType, uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex,
                                 uint32_t primitiveCount) override {
        return bound->DrawIndexedPrimitive(primitiveType, minIndex, vertexCount, startIndex, primitiveCount);
    }

    RecordingDevice first, second;

private:
    void* secondGameDevice;
    // Starts at first, so calls made before any bind are recorded there.
    RecordingDevice* bound = &first;
};

// The game made a new device and presents with it: what the console made on
// the old one, its glyph texture too, is released there and made anew on
// the new one, before anything is drawn.
TEST(InGameServiceDevices, APresentFromAnotherDeviceRemakesTheConsolesObjectsOnIt) {
    FakeRuntime runtime;
    TwoDevices devices(runtime.OtherDevice());
    backends::SettableTickCount clock;
    backends::ScriptedKeyboard keyboard{clock};
    FakePlayerFinder game;
    backends::FixedGlyphRasteriser glyphs;
    CountingDecoder images;
    // Graphics go through devices, so the console's objects, its glyph texture among them, are
    // created on the bound recording device.
    GraphicsBackend graphics{devices, glyphs, images};
    // Unlike the fixture, this passes a graphics backend, so the console creates device objects
    // here.
    KernelBackends supplied{keyboard, clock, game, nullptr, &graphics};
    RecordingBox box;
    InGameService service{supplied, devices, box};
    service.InstallHook(RuntimeBase(), PresentOffset(), 0);
    runtime.PresentWith(runtime.Device());
    runtime.PresentWith(runtime.Device());
    // What the console holds on the first device after starting; it must be more than zero for the
    // move to be visible.
    const size_t live = devices.first.LiveObjects();
    ASSERT_GT(live, 0u);
    // Take empties first's record, so the checks below see only calls made during the switch.
    devices.first.Take();

    EXPECT_EQ(FakeRuntime::kPresentResult, runtime.PresentWith(runtime.OtherDevice()));
    EXPECT_EQ(0u, devices.first.LiveObjects());
    EXPECT_EQ(live, devices.second.LiveObjects());
    // During the switch the old device only sees objects released, never one created.
    for (const std::string& call : devices.first.Names()) EXPECT_EQ(std::string::npos, call.find("Create")) << call;
    devices.first.Take();
    // A further Present on the new device makes no call on the old one and leaves the count on the
    // new one unchanged.
    runtime.PresentWith(runtime.OtherDevice());
    EXPECT_TRUE(devices.first.Take().empty());
    EXPECT_EQ(live, devices.second.LiveObjects());
    EXPECT_TRUE(box.texts.empty());
}

TEST(FatalErrorText, AMessageTooLongForTheBufferIsCutShort) {
    RecordingBox box;
    // Twice the buffer's size, so the text must be cut.
    const std::string message(2 * kFatalErrorTextSize, 'x');
    ShowFatalError(box, message.c_str());
    ASSERT_EQ(1u, box.texts.size());
    // The shown text keeps kFatalErrorTextSize - 1 characters, room for the terminating null, and
    // still starts with the prefix followed by the message.
    EXPECT_EQ(kFatalErrorTextSize - 1, box.texts[0].size());
    EXPECT_EQ(0u, box.texts[0].find("The following error occured:\n\nxxx"));
}

}  // namespace
