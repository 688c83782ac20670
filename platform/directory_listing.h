// Lists directory entries for file-name completion.
#ifndef QUORVEL_PLATFORM_DIRECTORY_LISTING_H
#define QUORVEL_PLATFORM_DIRECTORY_LISTING_H

#include <functional>

namespace platform {

// Calls visit with the name of every entry matching pattern, in the order the
// system returns them, "." and ".." included. The pattern is a path relative
// to the current directory whose last component may hold '*' and '?';
// directories are separated as IsPathSeparator says.
void ListDirectory(const char* pattern, const std::function<void(const char* name)>& visit);

// True for a character that separates directories in a typed path: a
// backslash on every platform, and a slash as well where the system's paths
// are written with slashes (POSIX), so that what is completed there opens.
bool IsPathSeparator(char c);

}  // namespace platform

#endif
