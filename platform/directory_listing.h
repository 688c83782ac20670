// Lists directory entries for file-name completion.
#ifndef QUORVEL_PLATFORM_DIRECTORY_LISTING_H
#define QUORVEL_PLATFORM_DIRECTORY_LISTING_H

#include <functional>

namespace platform {

// Calls visit with the name of every entry matching pattern, in the order the
// system returns them, "." and ".." included. The pattern is a path relative
// to the current directory whose last component may hold '*' and '?'; a
// backslash separates directories on every platform.
void ListDirectory(const char* pattern, const std::function<void(const char* name)>& visit);

}  // namespace platform

#endif
