// quorvel-hostgame: a small Direct3D 8 program that plays the host game. It
// lays out the simulated game at the game's own addresses and shows its
// world from above every frame, so the console and the game plugin can run
// in it end to end.
#include <cstdio>
#include <string>

#include "tools/hostgame/host_game.h"
#include "tools/hostgame/options.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(kHostGameUsage, stdout);
        return 0;
    }
    HostGameOptions options;
    std::string error;
    if (!ParseHostGameOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "quorvel-hostgame: %s\n", error.c_str());
        return 2;
    }
    if (!RunHostGame(options, error)) {
        std::fprintf(stderr, "quorvel-hostgame: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
