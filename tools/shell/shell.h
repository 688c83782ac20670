// The kernel without a game: start-up, a console typed into key by key
// through the real input object and key handlers, and what it prints
// written to standard output.
#ifndef QUORVEL_SHELL_SHELL_H
#define QUORVEL_SHELL_SHELL_H

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "kernel/console/background_image.h"
#include "kernel/console/console_renderer.h"
#include "kernel/console/fixed_glyph_rasteriser.h"
#include "kernel/console/null_graphics_device.h"
#include "kernel/console/texture_font.h"
#include "kernel/host/kernel.h"
#include "kernel/host/scripted_keyboard.h"
#include "platform/fallback_image.h"
#include "platform/image_decoder.h"
#include "platform/tick_count.h"
#if defined(_WIN32)
#include "platform/win32/wic_image_decoder.h"
#else
#include "platform/posix/png_jpeg_decoder.h"
#endif
#include "tools/shell/key_script.h"
#include "tools/shell/printed_lines.h"

struct ShellOptions {
    bool runStartupScript = true;
    uint32_t displayWidth = 1024;
    uint32_t displayHeight = 768;
    bool colours = false;
    bool showInput = false;
    // Run before standard input, in order: a script line, or a file when isFile.
    struct StartupItem {
        bool isFile;
        std::string text;
    };
    std::vector<StartupItem> startup;
};

#if defined(_WIN32)
using ImageDecoder = platform::WicImageDecoder;
#else
using ImageDecoder = platform::PngJpegDecoder;
#endif

class Shell {
public:
    Shell(const ShellOptions& options, std::FILE* output, std::FILE* errors);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Starts the kernel, lays the console out for the display mode, runs the
    // start-up items and opens the console.
    // Throws KernelError when the kernel cannot start.
    void Start();
    // Types one line of input and writes what it printed.
    void TypeLine(const std::string& line);
    // Unloads the plugins and frees the kernel; also done on destruction.
    void Finish();

private:
    class NoGame final : public IHostGame {
    public:
        uint8_t* FindPlayerObject() override { return nullptr; }
    };

    // One frame of the game: a keyboard poll, then the plugins' frame
    // callbacks while the console is closed.
    void Frame();
    // The device objects a game's first frame would make: font and layout.
    void RestoreDeviceObjects();
    void Play(const KeyEvent& event);
    void Flush();

    const ShellOptions options;
    std::FILE* const output;
    std::FILE* const errors;
    ScriptedKeyboard keyboard;
    platform::SettableTickCount clock;
    NoGame game;
    PrintedLines printed;
    KernelPlatform platform{keyboard, clock, game, &printed};
    Kernel kernel{platform};
    // A device that reports the display mode and draws nothing.
    NullGraphicsDevice device;
    FixedGlyphRasteriser glyphs;
    std::unique_ptr<TextureFont> font;
    ImageDecoder decoder;
    std::unique_ptr<BackgroundImageLoader> images;
    std::unique_ptr<ConsoleRenderer> renderer;
};

#endif
