#include "tools/hostgame/options.h"

#include "tools/options/number_option.h"

const char* const kHostGameUsage =
    "Usage: quorvel-hostgame [--version 0|1|2] [--world default|empty|noplayer] [--size WxH]\n"
    "                        [--reset-every N] [--frames N] [--frame-pause MS] [--world-dump FILE]\n"
    "                        [--screenshot FILE]\n";

namespace {

constexpr uint32_t kLargestSide = 8192;
constexpr uint32_t kLongestFramePause = 10000;

// A whole number from 1 on.
bool ParseCount(const char* text, uint32_t& count) { return ParseNumber(text, 1, UINT32_MAX, count); }

bool ParseVersion(const std::string& text, int& version) {
    if (text != "0" && text != "1" && text != "2") return false;
    version = text[0] - '0';
    return true;
}

bool ParseFile(const char* text, std::string& path) {
    path = text;
    return !path.empty();
}

struct Option {
    const char* name;
    bool (*parse)(const char* value, HostGameOptions& options);
};

const Option kOptions[] = {
    {"--version", [](const char* v, HostGameOptions& o) { return ParseVersion(v, o.version); }},
    {"--world", [](const char* v, HostGameOptions& o) { return gamesim::ParseWorld(v, o.world); }},
    {"--size", [](const char* v, HostGameOptions& o) { return ParseSize(v, 1, kLargestSide, o.width, o.height); }},
    {"--reset-every", [](const char* v, HostGameOptions& o) { return ParseCount(v, o.resetEvery); }},
    {"--frames", [](const char* v, HostGameOptions& o) { return ParseCount(v, o.frames); }},
    {"--frame-pause",
     [](const char* v, HostGameOptions& o) { return ParseNumber(v, 0, kLongestFramePause, o.framePause); }},
    {"--world-dump", [](const char* v, HostGameOptions& o) { return ParseFile(v, o.worldDump); }},
    {"--screenshot", [](const char* v, HostGameOptions& o) { return ParseFile(v, o.screenshot); }},
};

const Option* FindOption(const std::string& name) {
    for (const Option& option : kOptions)
        if (name == option.name) return &option;
    return nullptr;
}

}  // namespace

bool ParseHostGameOptions(int argc, char** argv, HostGameOptions& options, std::string& error) {
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        const Option* option = FindOption(name);
        if (option == nullptr) {
            error = "unknown argument '" + name + "'";
            return false;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + name;
            return false;
        }
        if (!option->parse(argv[i + 1], options)) {
            error = "bad value '" + std::string(argv[i + 1]) + "' for " + name;
            return false;
        }
    }
    if (!options.screenshot.empty() && options.frames == 0) {
        error = "--screenshot needs --frames: it shows the last frame";
        return false;
    }
    return true;
}
