// Tells a regular file from a directory, a device or a pipe before it is
// opened: the C library opens a directory on some systems, and reading a
// device or a pipe may never end. Every file the kernel or a plugin opens by
// a name the user typed passes through here.
#ifndef QUORVEL_PLATFORM_REGULAR_FILE_H
#define QUORVEL_PLATFORM_REGULAR_FILE_H

#include <cstdint>
#include <cstdio>

namespace platform {

// Scripts, position and alias files are read only up to this length. None
// comes near it: scripts and alias files are a few kilobytes, and it holds
// 512 of the longest position lines, some 4000 of ordinary ones. Every line
// costs the game time (a command run or refused, an alias looked up in its
// chain, an entry added to a list that grows by 16), and a file of many
// times this length held it up for minutes.
constexpr int64_t kMaxTextFileLength = int64_t{256} << 10;

// True when path names an existing regular file (a link to one counts);
// the path is taken as OpenFile takes it (open_file.h). On Windows a device
// name or a device or network path never is (platform/device_path.h).
bool IsRegularFile(const char* path);

// True when path names a regular file or nothing at all: where a writer may
// add to a file or make a new one.
bool IsRegularFileOrAbsent(const char* path);

// Opens path with the C library's mode ("r", "rb") when it names a regular
// file of at most maxLength bytes; null otherwise.
std::FILE* OpenRegularFile(const char* path, const char* mode, int64_t maxLength);

}  // namespace platform

#endif
