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

#include "kernel/host/kernel.h"
#include "kernel/host/scripted_keyboard.h"
#include "platform/tick_count.h"
#include "tools/shell/key_script.h"
#include "tools/shell/ring_output.h"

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

class Shell {
public:
    Shell(const ShellOptions& options, std::FILE* output, std::FILE* errors);

    // Starts the kernel, runs the start-up items and opens the console.
    // Throws KernelError when the kernel cannot start.
    void Start();
    // Types one line of input and writes what it printed.
    void TypeLine(const std::string& line);
    // Unloads the plugins and frees the kernel.
    void Finish();

private:
    class NoGame final : public IHostGame {
    public:
        uint8_t* FindPlayerObject() override { return nullptr; }
    };

    // One frame of the game: a keyboard poll, then the plugins' frame
    // callbacks while the console is closed.
    void Frame();
    void Play(const KeyEvent& event);
    void Flush();

    const ShellOptions options;
    std::FILE* const output;
    std::FILE* const errors;
    ScriptedKeyboard keyboard;
    platform::SettableTickCount clock;
    NoGame game;
    KernelPlatform platform{keyboard, clock, game};
    Kernel kernel{platform};
    std::unique_ptr<RingOutput> ringOutput;
};

#endif
