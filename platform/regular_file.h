// Tells a regular file from a directory, a device or a pipe before it is
// opened: the C library opens a directory on some systems, and reading a
// device or a pipe may never end.
#ifndef QUORVEL_PLATFORM_REGULAR_FILE_H
#define QUORVEL_PLATFORM_REGULAR_FILE_H

namespace platform {

// True when path names an existing regular file (a link to one counts);
// the path is taken as the C library's fopen takes it.
bool IsRegularFile(const char* path);

}  // namespace platform

#endif
