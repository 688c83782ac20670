// The user's own folder for Quorvel's files, for a game folder the game may
// not write (Program Files).
#ifndef QUORVEL_PLATFORM_WIN32_USER_FOLDER_H
#define QUORVEL_PLATFORM_WIN32_USER_FOLDER_H

#include <string>

namespace platform {

// %LOCALAPPDATA%\Quorvel\, made when missing, in UTF-8; empty when the
// environment names no such folder.
std::string UserFolder();

}  // namespace platform

#endif
