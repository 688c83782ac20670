// The kernel without a game: start-up, a console typed into key by key
// through the real input object and key handlers, and what it prints
// written to standard output.
#ifndef QUORVEL_SHELL_SHELL_H
#define QUORVEL_SHELL_SHELL_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gamesim/simulated_game.h"
#include "kernel/service/game_memory.h"
#include "kernel/service/kernel.h"
#include "backends/headless/exported_tick_count.h"
#include "backends/headless/headless_kernel.h"
#include "backends/headless/null_graphics_device.h"
#include "tools/shell/key_script.h"
#include "kernel/console/printed_lines.h"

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
    // The build of the simulated game laid out before the kernel starts, -1
    // for none; its world; where its dump goes at the end, if anywhere.
    int game = -1;
    gamesim::World world = gamesim::World::kDefault;
    std::string worldDump;
    // The options file the kernel reads; empty for none.
    std::string optionsFile;
    // Print the command reference after the start-up items, instead of a session.
    bool reference = false;
};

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
    // The command reference of what is registered now; runs every command
    // once without arguments to learn its usage.
    std::string Reference();
    // Unloads the plugins and frees the kernel; also done on destruction.
    void Finish();

private:
    void Play(const KeyEvent& event);
    // Lets time pass: in frames, unless the game is busy.
    void Wait(uint32_t milliseconds);
    void Flush();

    const ShellOptions options;
    std::FILE* const output;
    std::FILE* const errors;
    // Inside a busy stretch of a line: key events draw no frame.
    bool busy = false;
    // Whatever game is mapped in the process: none, or a simulated one.
    GameMemory game;
    PrintedLines printed;
    // A device that reports the display mode and draws nothing.
    backends::NullGraphicsDevice device;
    backends::HeadlessKernel headless{&game};
    Kernel& kernel = headless.kernel;
    backends::ScriptedKeyboard& keyboard = headless.keyboard;
    backends::SettableTickCount& clock = headless.clock;
};

#endif
