// The input history kept between runs: the lines the Up key recalls, saved
// to a file oldest first, one a line, and read back at start-up as if they
// had been typed again.
#ifndef QUORVEL_INPUT_HISTORY_H
#define QUORVEL_INPUT_HISTORY_H

#include <string>

#include "kernel/console/console_input.h"

// Where the history named name is kept: beside the game, or where the
// reports go when the game's folder may not be written (an empty file is
// made there); empty when nowhere.
std::string HistoryPath(const char* name);

// Adds each line of the file at path to the history, oldest first, as the
// ring keeps submitted lines: the newest 31 stay. Characters the console
// cannot type are dropped and long lines cut. False when the file cannot
// be read (a missing file is an empty history).
bool LoadHistory(ConsoleInput& input, const std::string& path);

// Puts the history in place of the file at path in one step; false when it
// cannot.
bool SaveHistory(const ConsoleInput& input, const std::string& path);

#endif
