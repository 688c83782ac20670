// What the loader has to say, for the player: quorvel-loader.log beside
// the loader, or in %LOCALAPPDATA%\Quorvel where the game's folder cannot
// be written. Each line begins with the local time and the game's process
// id in brackets; the log keeps the last five runs, an empty line between
// two. A log that
// cannot be written is no reason to stop the game, so writing never fails.
#ifndef QUORVEL_LOADER_LOG_H
#define QUORVEL_LOADER_LOG_H

#include <string>

// Adds one line to the log.
void LogLine(const std::string& line);

#endif
