// What a player may turn on beyond the console's fixed behaviour, read once
// at start-up from quorvel.ini beside Zelkor.dll. Without the file, or
// without a setting, the option is off and the console behaves as it
// always has.
#ifndef QUORVEL_KERNEL_OPTIONS_H
#define QUORVEL_KERNEL_OPTIONS_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KernelOptions {
    static constexpr const char* kFileName = "quorvel.ini";

    // [keyboard]
    bool paste = false;           // paste: Shift+Insert and Ctrl+V paste the clipboard's first line
    bool keyboardLayout = false;  // layout: characters follow the game's keyboard layout
    // [console]
    std::string logFile;           // log: every printed line appended here
    uint32_t logLimitKb = 1024;    // log_limit_kb: the log's size before it is moved aside
    std::string historyFile;       // history: the input history kept here between runs
    uint32_t notifyLines = 0;      // notify_lines: printed lines shown while the console is closed
    uint32_t notifySeconds = 3;    // notify_seconds: how long each stays
    bool extraCommands = false;    // commands: find, help, bindlist and pluginlist
};

// The options text sets, named fileName in its problems: one line of text
// for the console per bad line, unknown setting or bad value, which is
// skipped.
KernelOptions ParseOptions(std::string_view text, const char* fileName, std::vector<std::string>& problems);

// The options of the file at path; every option off when there is no file.
// A file that cannot be read is a problem.
KernelOptions ReadOptions(const std::string& path, std::vector<std::string>& problems);

#endif
