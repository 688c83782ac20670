// Opening a file by name as the C library does, whatever the characters of
// its name, and what the C library cannot do with an open file: tell its
// length, cut it back, and have the system put its bytes on disk.
#ifndef QUORVEL_PLATFORM_OPEN_FILE_H
#define QUORVEL_PLATFORM_OPEN_FILE_H

#include <cstdint>
#include <cstdio>

namespace platform {

// fopen, with names in UTF-8 on every system (on Windows, a name that is
// not UTF-8 is read in the ANSI code page).
std::FILE* OpenFile(const char* path, const char* mode);

// The length in bytes of an open regular file; -1 for anything else, or
// when it cannot be told.
int64_t FileLength(std::FILE* file);

// Cuts an open file back to length bytes; false when it cannot. Bytes still
// in the stream's buffer may be written after the cut: use it on unbuffered
// streams.
bool TruncateFile(std::FILE* file, int64_t length);

// Writes the stream's buffer and waits until the system has the file's bytes
// on disk; false when either fails.
bool FlushToDisk(std::FILE* file);

}  // namespace platform

#endif
