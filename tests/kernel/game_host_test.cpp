/*
 * Tests GameHost, which InstallHook ties to the fake runtime's Present at a base plus offset. The
 * kernel starts on the second Present, binding the game's device and acquiring the keyboard. A
 * Reset releases them and the next frame restores them. Missing runtimes, unknown versions and
 * failures during start-up or restore each show one fatal box built by BoxText. The failure cases
 * must leave, or give back, the game's own methods. The members depend on one another, so their
 * declaration order is their construction order, with host last.
 */
#include "kernel/host/game_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/scripted_keyboard.h"
#include "platform/headless/settable_tick_count.h"
#include "tests/support/fake_host_game.h"
#include "tests/support/fake_runtime.h"

namespace {

using Texts = std::vector<std::string>;

class RecordingBox final : public IFatalErrorBox {
public:
    void Show(const char* text) override { texts.emplace_back(text); }
    Texts texts;
};

class RecordingBinding final : public IDeviceBinding {
public:
    void BindDevice(void* device) override { bound = device; }
    void* bound = nullptr;
};

// The box text wraps the message in fixed words, kept verbatim.
std::string BoxText(const std::string& message) {
    return "The following error occured:\n\n" + message +
           "\n\nBy pressing OK the game should continue running without problems. Veltrane services will, however, "
           "not be available!";
}

// The kernel in a game whose runtime is the fake one, its Present found at
// kPresentOffset from the runtime's base.
class GameHostTest : public ::testing::Test {
protected:
    static constexpr uint32_t kPresentOffset = 0x82A0;

    // Subtracting the offset makes RuntimeBase() + kPresentOffset land exactly on the fake Present
    // code.
    uint8_t* RuntimeBase() { return FakeRuntime::PresentCode() - kPresentOffset; }
    int32_t Present() { return runtime.Present(nullptr, nullptr, nullptr, nullptr); }
    void ExpectTheGamesOwnMethods() {
        EXPECT_EQ(FakeRuntime::OwnPresent(), runtime.PresentEntry());
        EXPECT_EQ(FakeRuntime::OwnReset(), runtime.ResetEntry());
    }

    FakeRuntime runtime;
    platform::SettableTickCount clock;
    ScriptedKeyboard keyboard{clock};
    FakeHostGame game;
    KernelPlatform platform{keyboard, clock, game};
    RecordingBinding binding;
    RecordingBox box;
    GameHost host{platform, binding, box};
};

TEST_F(GameHostTest, TheKernelStartsOnTheSecondPresentAndDrawsOnTheGamesDevice) {
    host.InstallHook(RuntimeBase(), kPresentOffset, 0);
    Present();
    // The first Present does not start the kernel, so it is still uninitialised here.
    EXPECT_FALSE(host.TheKernel().Initialised());
    EXPECT_EQ(FakeRuntime::kPresentResult, Present());
    EXPECT_TRUE(host.TheKernel().Initialised());
    EXPECT_EQ(runtime.Device(), binding.bound);
    EXPECT_TRUE(keyboard.acquired);
    EXPECT_EQ(2, presentCalls.count);
    EXPECT_TRUE(box.texts.empty());
}

TEST_F(GameHostTest, AResetReleasesTheDeviceObjectsAndTheNextFrameRestoresThem) {
    host.InstallHook(RuntimeBase(), kPresentOffset, 0);
    Present();
    Present();
    EXPECT_EQ(FakeRuntime::kResetResult, runtime.Reset(nullptr));
    // The Reset releases the keyboard, and the next Present acquires it again.
    EXPECT_FALSE(keyboard.acquired);
    EXPECT_EQ(1, resetCalls.count);
    Present();
    EXPECT_TRUE(keyboard.acquired);
}

TEST_F(GameHostTest, WithoutTheRuntimeOrAKnownGameTheBoxSaysSoAndNothingIsPatched) {
    struct Case {
        bool runtimeLoaded;
        int version;
        const char* message;
    };
    const Case cases[] = {
        {false, 0, "d3d8.dll not loaded!"},
        {true, -1, "Unknown game version detected!"},
    };
    for (const Case& c : cases) {
        box.texts.clear();
        host.InstallHook(c.runtimeLoaded ? RuntimeBase() : nullptr, kPresentOffset, c.version);
        EXPECT_EQ(Texts{BoxText(c.message)}, box.texts);
        // Nothing is patched, so the Presents that follow reach the runtime and start no kernel.
        EXPECT_TRUE(FakeRuntime::CodeIsOriginal());
        Present();
        Present();
        EXPECT_FALSE(host.TheKernel().Initialised());
    }
}

TEST_F(GameHostTest, AFailedStartUpShowsOneBoxAndGivesTheGameItsOwnMethodsBack) {
    // failing names the keyboard step that is to fail.
    keyboard.failing = "CreateKeyboard";
    host.InstallHook(RuntimeBase(), kPresentOffset, 0);
    Present();
    EXPECT_EQ(FakeRuntime::kPresentResult, Present());
    EXPECT_EQ(Texts{BoxText("Failed to create keyboard device!")}, box.texts);
    ExpectTheGamesOwnMethods();

    Present();
    runtime.Reset(nullptr);
    // After the failure only one box is shown, and the later Present and Reset go straight to the
    // runtime.
    EXPECT_EQ(1u, box.texts.size());
    EXPECT_EQ(3, presentCalls.count);
    EXPECT_EQ(1, resetCalls.count);
}

TEST_F(GameHostTest, AFailedRestoreAfterAResetEndsTheServiceTheSameWay) {
    host.InstallHook(RuntimeBase(), kPresentOffset, 0);
    Present();
    Present();
    runtime.Reset(nullptr);
    // The failure is set only after the Reset, so it is the restore on the next Present that
    // fails.
    keyboard.failing = "Acquire";
    Present();
    EXPECT_EQ(Texts{BoxText("Unable to acquire device!")}, box.texts);
    ExpectTheGamesOwnMethods();
}

TEST(FatalErrorText, AMessageTooLongForTheBufferIsCutShort) {
    RecordingBox box;
    const std::string message(2 * kFatalErrorTextSize, 'x');
    ShowFatalError(box, message.c_str());
    ASSERT_EQ(1u, box.texts.size());
    // The text is cut to kFatalErrorTextSize - 1 characters, and the fixed opening words stay at
    // its start.
    EXPECT_EQ(kFatalErrorTextSize - 1, box.texts[0].size());
    EXPECT_EQ(0u, box.texts[0].find("The following error occured:\n\nxxx"));
}

}  // namespace
