// The launcher's command line, and the one it starts the game with.
#ifndef QUORVEL_LAUNCH_COMMAND_LINE_H
#define QUORVEL_LAUNCH_COMMAND_LINE_H

#include <cstdint>
#include <string>
#include <vector>

extern const char kUsage[];

struct LaunchOptions {
    std::string kernelPath;  // empty: Zelkor.dll beside the launcher
    uint32_t waitMilliseconds = 30000;
    bool printOffset = false;
    bool showHelp = false;
    std::string gamePath;
    std::vector<std::string> gameArguments;
};

// Reads the arguments after the program name. Options end at the first
// argument that is not one (or at "--"): that is the game, and everything
// after it is the game's, even when it looks like an option. Returns false
// with one line in error on a usage error.
bool ParseLaunchArguments(const std::vector<std::string>& arguments, LaunchOptions& options, std::string& error);

// The command line that the game's C runtime splits back into its path and
// exactly these arguments.
std::string GameCommandLine(const std::string& gamePath, const std::vector<std::string>& arguments);

#endif
