// How the launcher fails: one line for the player, naming what to change.
#ifndef QUORVEL_LAUNCH_ERROR_H
#define QUORVEL_LAUNCH_ERROR_H

#include <stdexcept>
#include <string>

#include <windows.h>

// Thrown by every step; main prints the message and exits non-zero.
class LaunchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system's own text for an error code, on one line, with the code.
std::string SystemErrorText(DWORD code);

#endif
