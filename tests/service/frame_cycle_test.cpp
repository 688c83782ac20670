/*
 * Exercises the kernel's frame cycle on a recording device and a scripted keyboard. The first
 * FrameUpdate starts the kernel, runs the startup script and lays out the console. Later frames
 * draw the console while it is open and run plugin frames while it is closed. ReleaseDeviceObjects
 * gives up device objects and the keyboard, and the next FrameUpdate restores them before any
 * draw. A failed restore throws KernelError and is tried again on the following frame. Shutdown
 * tells plugins before unloading them.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kernel/kernel_error.h"
#include "tests/support/kernel_fixture.h"
#include "tests/support/write_file.h"

namespace {

using Lines = std::vector<std::string>;

// Keeps the text of every completed line, which outlives the console.
class LineRecorder final : public ILineObserver {
public:
    // Each cell keeps its character in the low byte. A line ends at the width, at a zero or at a
    // newline.
    void OnLineCompleted(const uint16_t* cells, uint32_t width) override {
        std::string line;
        for (uint32_t i = 0; i < width && (cells[i] & 0xFF) != 0 && (cells[i] & 0xFF) != '\n'; ++i)
            line += static_cast<char>(cells[i] & 0xFF);
        lines.push_back(line);
    }

    Lines lines;
};

// A kernel on a recording device, its console open, laid out by the first frame.
class FrameCycle : public KernelTest {
protected:
    FrameCycle() : KernelTest(kWithDevice) {}

    // Position of the first call of that name since the last Take, or the
    // number of calls when there is none.
    size_t FirstCall(const std::string& name) const {
        // A missing name yields the count, so FirstCall("A") < FirstCall("B") fails when A is
        // absent, but passes when only B is.
        const std::vector<std::string> names = device.Names();
        return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    }
};

TEST_F(FrameCycle, FirstFrameStartsRunsTheStartupScriptAndLaysOut) {
    // After shutdown the next FrameUpdate counts as a first frame again, and the observer set in
    // supplied catches the banner too.
    kernel.Shutdown();
    EXPECT_EQ(0u, device.LiveObjects());
    device.draws.clear();
    LineRecorder recorder;
    supplied.lineObserver = &recorder;
    WriteFile(Kernel::kStartupScript, "echo \"from autoexec\"\n");
    EXPECT_TRUE(kernel.FrameUpdate());
    // Removed after the frame so no other test runs this script.
    std::remove(Kernel::kStartupScript);

    EXPECT_EQ((Lines{Kernel::kBanner, "from autoexec"}), recorder.lines);
    EXPECT_EQ(128u, kernel.Console().ring.lineWidth);  // 1024 pixels of the display mode
    EXPECT_NE(nullptr, kernel.Layout()->backgroundTexture);
    EXPECT_NE(nullptr, kernel.Layout()->backgroundQuad);
    EXPECT_FALSE(kernel.Console().open);
    EXPECT_TRUE(device.draws.empty());  // closed: nothing drawn
}

TEST_F(FrameCycle, TheOpenConsoleIsDrawnEveryFrameAndPluginFramesRunOnlyWhileClosed) {
    Submit("loadmodule " + PluginFile("plugin_a"));
    device.draws.clear();
    EXPECT_TRUE(kernel.FrameUpdate());
    EXPECT_FALSE(device.draws.empty());
    // The console is open here, so the plugin's frame hook is not called.
    EXPECT_TRUE(TakePrinted().empty());

    Press(kKeyToggle);
    device.draws.clear();
    TakePrinted();
    EXPECT_TRUE(kernel.FrameUpdate());
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(Lines{"plugin_a frame"}, TakePrinted());
}

TEST_F(FrameCycle, ReleasedObjectsAreMadeAgainBeforeTheNextDraw) {
    Submit("loadmodule " + PluginFile("plugin_a"));
    // The live count with the plugin loaded is the target the restore must reach again.
    const size_t live = device.LiveObjects();
    // Clears the call record so FirstCall sees only the restoring frame.
    device.Take();
    kernel.ReleaseDeviceObjects();
    EXPECT_EQ(Lines{"plugin_a device lost"}, TakePrinted());
    EXPECT_EQ(nullptr, kernel.Layout()->backgroundTexture);
    EXPECT_EQ(nullptr, kernel.Layout()->backgroundQuad);
    // Left: the font's managed glyph texture.
    EXPECT_EQ(1u, device.LiveObjects());

    device.Take();
    device.draws.clear();
    EXPECT_TRUE(kernel.FrameUpdate());
    EXPECT_EQ(live, device.LiveObjects());
    // The texture and the state block must exist before the first draw, or the draw would use
    // released objects.
    EXPECT_LT(FirstCall("CreateTexture"), FirstCall("DrawPrimitive"));
    EXPECT_LT(FirstCall("EndStateBlock"), FirstCall("DrawPrimitive"));
    EXPECT_FALSE(device.draws.empty());
}

TEST_F(FrameCycle, AFailedFontRestoreIsReportedAndStaysPending) {
    kernel.ReleaseDeviceObjects();
    // Making vertex buffer creation fail breaks the font restore, which prints its own message
    // before the kernel throws.
    device.failing = {"CreateVertexBuffer"};
    try {
        kernel.FrameUpdate();
        ADD_FAILURE() << "the restore did not fail";
    } catch (const KernelError& error) {
        EXPECT_STREQ("Error while restoring font related objects!", error.message);
    }
    EXPECT_EQ(Lines{"Unable to create vertex buffer!"}, TakePrinted());

    device.failing.clear();
    device.draws.clear();
    // The restore stayed pending, so this frame retries it and draws.
    EXPECT_TRUE(kernel.FrameUpdate());
    EXPECT_NE(nullptr, kernel.Layout()->backgroundQuad);
    EXPECT_FALSE(device.draws.empty());
}

TEST_F(FrameCycle, ShutdownTellsPluginsBeforeUnloadingThemAndReleasesEverything) {
    Submit("loadmodule " + PluginFile("plugin_a"));
    LineRecorder recorder;
    // The kernel is already started, so the recorder goes straight onto the ring instead of
    // through supplied.
    kernel.Console().ring.lineObserver = &recorder;
    kernel.Shutdown();
    // Device loss comes before the unload, and both lines come out.
    EXPECT_EQ((Lines{"plugin_a device lost", "plugin_a unloaded"}), recorder.lines);
    EXPECT_EQ(0u, device.LiveObjects());
}

}  // namespace

namespace {

TEST_F(FrameCycle, TheKeyboardIsOpenedAtStartUpAndAcquiredAroundEveryReset) {
    // Start-up order: DirectInput, then the keyboard and its settings, then Acquire.
    EXPECT_EQ((Lines{"CreateDirectInput", "CreateKeyboard", "SetKeyboardDataFormat", "SetCooperativeLevel",
                     "SetBufferSize", "Acquire"}),
              keyboard.calls);
    keyboard.calls.clear();
    kernel.ReleaseDeviceObjects();
    EXPECT_EQ(Lines{"Unacquire"}, keyboard.calls);
    kernel.FrameUpdate();
    // The restore unacquires again before acquiring, so it runs from either state.
    EXPECT_EQ((Lines{"Unacquire", "Acquire"}), keyboard.calls);
    keyboard.calls.clear();
    kernel.Shutdown();
    // Shutdown releases in reverse order of creation.
    EXPECT_EQ((Lines{"Unacquire", "ReleaseKeyboard", "ReleaseDirectInput"}), keyboard.calls);
}

TEST_F(FrameCycle, AKeyboardThatCannotBeAcquiredFailsTheRestoreUntilItCan) {
    kernel.ReleaseDeviceObjects();
    keyboard.failing = "Acquire";
    try {
        kernel.FrameUpdate();
        ADD_FAILURE() << "the restore did not fail";
    } catch (const KernelError& error) {
        EXPECT_STREQ("Unable to acquire device!", error.message);
    }
    keyboard.failing.clear();
    device.draws.clear();
    EXPECT_TRUE(kernel.FrameUpdate());
    EXPECT_TRUE(keyboard.acquired);
    EXPECT_FALSE(device.draws.empty());
}

// The step made to fail, the message start-up must throw, and the releases Shutdown must then
// make.
struct SetupFailure {
    const char* step;
    const char* message;
    Lines releases;
};

TEST(KeyboardSetup, AFailedStepEndsStartUpWithItsMessageAndReleasesWhatWasMade) {
    // Each step's releases cover what exists by then: nothing after CreateDirectInput fails,
    // DirectInput alone after CreateKeyboard, and later also the keyboard, unacquired first.
    const SetupFailure failures[] = {
        {"CreateDirectInput", "Failed to create DirectInput8 object!", {}},
        {"CreateKeyboard", "Failed to create keyboard device!", {"ReleaseDirectInput"}},
        {"SetKeyboardDataFormat", "Unable to set dataformat!", {"Unacquire", "ReleaseKeyboard", "ReleaseDirectInput"}},
        {"SetCooperativeLevel", "Unable to set cooperative level!", {"Unacquire", "ReleaseKeyboard", "ReleaseDirectInput"}},
    };
    for (const SetupFailure& failure : failures) {
        FakePlayerFinder game;
        // A fresh headless kernel per case, so the first FrameUpdate runs start-up with that step
        // failing.
        backends::HeadlessKernel headless{&game};
        backends::ScriptedKeyboard& keyboard = headless.keyboard;
        keyboard.failing = failure.step;
        Kernel& kernel = headless.kernel;
        try {
            kernel.FrameUpdate();
            ADD_FAILURE() << failure.step << " did not fail start-up";
        } catch (const KernelError& error) {
            EXPECT_STREQ(failure.message, error.message);
        }
        // Start-up stops at the failing step, so it is the last call made.
        EXPECT_EQ(failure.step, keyboard.calls.back());
        keyboard.calls.clear();
        kernel.Shutdown();
        EXPECT_EQ(failure.releases, keyboard.calls) << failure.step;
    }
}

}  // namespace
