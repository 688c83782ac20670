// A whole kernel, started without a start-up script, driven the way a player
// does: keys pressed on its keyboard, one game frame per press and release.
// The console starts open, 256 cells wide. Plugins share the test's clock.
//
// Without a device the kernel lays nothing out and draws nothing; with one
// (KernelTest(kWithDevice)) it draws on a recording device with the fixed
// glyph set, and its background images come from a decoder that knows only
// the built-in image.
#ifndef QUORVEL_TESTS_KERNEL_FIXTURE_H
#define QUORVEL_TESTS_KERNEL_FIXTURE_H

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backends/headless/exported_tick_count.h"
#include "backends/headless/headless_kernel.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/fake_image_decoder.h"
#include "tests/support/fake_player_finder.h"
#include "tests/support/recording_device.h"
#include "tests/support/scratch_folder.h"

// Decodes the built-in image only, and counts what it was asked.
class CountingDecoder final : public platform::IImageDecoder {
public:
    CountingDecoder();
    bool Decode(const uint8_t* bytes, size_t size, platform::DecodedImage& image) override;

    FakeImageDecoder known;
    int calls = 0;
};

class KernelTest : public ::testing::Test {
protected:
    static constexpr bool kWithDevice = true;

    // With optionsText, the kernel reads it as its options file, made in
    // folder; "@FOLDER@" in it stands for the folder's path and separator.
    explicit KernelTest(bool withDevice = false, const std::string& optionsText = "");
    ~KernelTest() override;

    // Key down, a frame, key up, a frame.
    void Press(uint32_t key);
    // Press with modifier held over it, a frame for its press and release too.
    void PressWith(uint32_t modifier, uint32_t key);
    // Types line into the console and presses Enter; returns what it printed.
    std::vector<std::string> Submit(const std::string& line);
    // What was printed since the last call (or since start-up).
    std::vector<std::string> TakePrinted();
    // With options: the folder of the options file, for the files it names too.
    std::optional<ScratchFolder> folder;
    std::string optionsFile;

    FakePlayerFinder playerFinder;
    RecordingDevice device;
    CountingDecoder decoder;
    // There for the kernel to ignore unless the options let it paste.
    FakeClipboard clipboard;
    backends::HeadlessKernel headless{&playerFinder};
    backends::SettableTickCount& clock = headless.clock;
    backends::ScriptedKeyboard& keyboard = headless.keyboard;
    KernelBackends& supplied = headless.supplied;
    Kernel& kernel = headless.kernel;
    uint32_t printedUpTo = 0;
};

// The file name of a test plugin, as loadmodule takes it from the tests' directory.
std::string PluginFile(const std::string& name);

#endif
