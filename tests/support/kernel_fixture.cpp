/*
 * Builds a headless kernel for each test, with or without a recording device and an options file,
 * and drives it through scripted key presses with one frame after each key change. Printed output
 * is read back from the console ring by remembering the ring's write line after each read.
 */
#include "tests/support/kernel_fixture.h"

#include "platform/fallback_image.h"
#include "tests/support/ring_text.h"
#include "tests/support/write_file.h"

CountingDecoder::CountingDecoder() {
    const platform::ByteView fallback = platform::FallbackImage();
    // The built-in image's bytes decode as a 128 × 128 image of one colour; any other bytes fail,
    // though each attempt still counts in calls.
    known.Add(std::string(reinterpret_cast<const char*>(fallback.data), fallback.size), 128, 128, 0xFF000000);
}

bool CountingDecoder::Decode(const uint8_t* bytes, size_t size, platform::DecodedImage& image) {
    ++calls;
    return known.Decode(bytes, size, image);
}

KernelTest::KernelTest(bool withDevice, const std::string& optionsText) {
    backends::ExportTickCount(&clock);
    supplied.clipboard = &clipboard;
    if (withDevice) headless.DrawOn(device, &decoder);
    if (!optionsText.empty()) {
        folder.emplace("kernel-test");
        optionsFile = folder->Path("quorvel.ini");
        std::string text = optionsText;
        // Replaces every "@FOLDER@" (8 characters) with the folder's path, searching again from
        // the start after each replacement.
        for (size_t at; (at = text.find("@FOLDER@")) != std::string::npos;) text.replace(at, 8, folder->Path(""));
        WriteFile(optionsFile, text);
        supplied.optionsFile = optionsFile.c_str();
    }
    kernel.Start(false);
    kernel.FrameUpdate();
    // Wide enough that no test line wraps; a device's layout sets its own.
    if (!withDevice) kernel.Console().RewrapBuffer(256);
    // The toggle press comes before printedUpTo is taken, so its output and start-up's stay out of
    // the first TakePrinted.
    Press(kKeyToggle);
    printedUpTo = kernel.Console().ring.writeLine;
}

KernelTest::~KernelTest() {
    kernel.Shutdown();  // plugins may still read the clock as they go
    backends::ExportTickCount(nullptr);
}

void KernelTest::Press(uint32_t key) {
    keyboard.Press(key);
    kernel.FrameUpdate();
    keyboard.Release(key);
    kernel.FrameUpdate();
}

void KernelTest::PressWith(uint32_t modifier, uint32_t key) {
    keyboard.Press(modifier);
    kernel.FrameUpdate();
    // Four frames in all: modifier down, key down, key up, modifier up.
    Press(key);
    keyboard.Release(modifier);
    kernel.FrameUpdate();
}

std::vector<std::string> KernelTest::Submit(const std::string& line) {
    kernel.Console().SetInputLine(line.c_str());
    kernel.Console().input.MoveCursorToEnd();
    Press(kKeyEnter);
    return TakePrinted();
}

std::vector<std::string> KernelTest::TakePrinted() {
    std::vector<std::string> printed = PrintedSince(kernel.Console(), printedUpTo);
    printedUpTo = kernel.Console().ring.writeLine;
    return printed;
}

std::string PluginFile(const std::string& name) {
#if defined(_WIN32)
    return name + ".dll";
#else
    // The "./" prefix makes the loader take the name as a path in the current directory instead of
    // searching the library paths.
    return "./" + name + ".so";
#endif
}
