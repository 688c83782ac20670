// quorvel-shell: the Quorvel kernel without a game, or with a simulated one.
// Lines read from standard input are typed into the open console key by key;
// what the console prints is written to standard output.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "kernel/console/console_renderer.h"
#include "kernel/kernel_error.h"
#include "tools/options/number_option.h"
#include "tools/shell/shell.h"

namespace {

// Printed after any refused argument, and after --world or --world-dump given without --game.
const char* const kUsage =
    "Usage: quorvel-shell [--no-autoexec] [--mode WxH] [--colors] [--show-input] [--options FILE] [--reference]\n"
    "                     [-e LINE]...\n"
    "                     [--game 0|1|2 [--world default|empty|noplayer] [--world-dump FILE]] [FILE]...\n"
    "Types each line of standard input into the console, then presses Enter\n"
    "(not after a line ending in {}). {NAME} presses and releases a key,\n"
    "{+NAME} and {-NAME} press or release it, {wait:MS} lets time pass,\n"
    "{{ types a brace. Every key is a frame, except from {busy} to {frame};\n"
    "{unfocus} and {focus} take the game's window out of the foreground and\n"
    "back. -e runs LINE and FILE runs a script before the input.\n"
    "--options reads the console's options (quorvel.ini in the game) from FILE.\n"
    "--reference writes the command reference after the start-up items, and no session;\n"
    "it runs every command once without arguments (use it over a simulated --game).\n"
    "--game lays out the simulated game of that build before the kernel starts;\n"
    "--world-dump writes its world to FILE when the shell ends.\n";

bool ParseGame(const char* text, ShellOptions& options) {
    const std::string version = text;
    // Only the exact texts 0, 1 and 2; for "01" or "3", --game falls through to the
    // unknown-argument error.
    if (version != "0" && version != "1" && version != "2") return false;
    options.game = version[0] - '0';
    return true;
}

// No wider or taller than the console lays itself out for.
bool ParseMode(const char* text, ShellOptions& options) {
    // Both sides run from 1 to kMaxDisplaySide; "0x768", or "1024" with no x, is refused.
    return ParseSize(text, 1, ConsoleRenderer::kMaxDisplaySide, options.displayWidth, options.displayHeight);
}

// False, after printing the usage, for arguments it does not understand.
bool ParseArguments(int argc, char** argv, ShellOptions& options) {
    // An option whose value is missing or refused falls through to the final else because it
    // starts with '-', so "--mode 0x0" is reported as incomplete rather than taken as a script
    // file.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--no-autoexec") {
            options.runStartupScript = false;
        } else if (argument == "--colors") {
            options.colours = true;
        } else if (argument == "--show-input") {
            options.showInput = true;
        } else if (argument == "--mode" && i + 1 < argc && ParseMode(argv[i + 1], options)) {
            ++i;
        } else if (argument == "--game" && i + 1 < argc && ParseGame(argv[i + 1], options)) {
            ++i;
        } else if (argument == "--world" && i + 1 < argc && gamesim::ParseWorld(argv[i + 1], options.world)) {
            ++i;
        } else if (argument == "--world-dump" && i + 1 < argc) {
            options.worldDump = argv[++i];
        } else if (argument == "--reference") {
            options.reference = true;
        } else if (argument == "--options" && i + 1 < argc) {
            options.optionsFile = argv[++i];
        } else if (argument == "-e" && i + 1 < argc) {
            // -e lines and script files go into one list in command-line order, and Shell::Start
            // runs them in that order.
            options.startup.push_back({false, argv[++i]});
        } else if (!argument.empty() && argument[0] != '-') {
            // Any other argument not starting with '-' is a script file; a lone "-" or an empty
            // argument is refused.
            options.startup.push_back({true, argument});
        } else {
            std::fprintf(stderr, "quorvel-shell: unknown or incomplete argument '%s'\n%s", argv[i], kUsage);
            return false;
        }
    }
    // Checked after the loop so that options may come in any order; a world of kDefault counts as
    // not given.
    if (options.game < 0 && (options.world != gamesim::World::kDefault || !options.worldDump.empty())) {
        std::fprintf(stderr, "quorvel-shell: --world and --world-dump need --game\n%s", kUsage);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    // Lines end in \n on every platform, as scripts that read the output expect.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    ShellOptions options;
    // Exit status 2 means a usage error; 1 means a failure while running.
    if (!ParseArguments(argc, argv, options)) return 2;
    // Laid out before the shell, whose kernel looks for the game as it starts.
    std::unique_ptr<gamesim::SimulatedGame> game;
    if (options.game >= 0) {
        std::string error;
        game = gamesim::SimulatedGame::Create(options.game, options.world, error);
        if (game == nullptr) {
            std::fprintf(stderr, "quorvel-shell: cannot lay out the game: %s\n", error.c_str());
            return 1;
        }
    }
    // The reference alone on standard output: the console's lines go nowhere.
    std::FILE* const output = options.reference ? std::tmpfile() : stdout;
    // When tmpfile fails, neither a reference nor a session is attempted.
    if (output == nullptr) return 1;
    // Declared after game, so it is destroyed first: the destructor's Finish runs while the
    // simulated game still exists.
    Shell shell(options, output, stderr);
    try {
        shell.Start();
    } catch (const KernelError& error) {
        // Returning here still destroys the Shell, whose destructor shuts the kernel down.
        std::fprintf(stderr, "quorvel-shell: %s\n", error.message);
        return 1;
    }
    if (options.reference) {
        // Each command Reference runs prints into the temporary file, so only the Markdown page
        // reaches standard output.
        std::fputs(shell.Reference().c_str(), stdout);
        return 0;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        // A trailing \r is dropped, so a script with CRLF line ends types the same keys.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        shell.TypeLine(line);
    }
    // The kernel shuts down before the dump, so the world is written as it stands after plugins
    // unload.
    shell.Finish();
    // A requested dump that cannot be written makes the exit status 1 even though the session
    // itself ran.
    if (game != nullptr && !options.worldDump.empty() && !game->WriteDump(options.worldDump)) {
        std::fprintf(stderr, "quorvel-shell: cannot write the world dump to %s\n", options.worldDump.c_str());
        return 1;
    }
    return 0;
}
