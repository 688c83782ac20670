#include "platform/move_file.h"

#include <cstdio>

namespace platform {

// POSIX rename replaces its destination atomically.
bool MoveFileOver(const char* from, const char* to) { return std::rename(from, to) == 0; }

}  // namespace platform
