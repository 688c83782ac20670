// Puts a finished file in place of another in one step, so that a reader of
// the destination finds either the old file or the new one whole, never a
// file half written.
#ifndef QUORVEL_PLATFORM_MOVE_FILE_H
#define QUORVEL_PLATFORM_MOVE_FILE_H

namespace platform {

// Renames the file from to to, replacing a file to that exists. False when
// it cannot (to is a directory, or may not be replaced); from and to are
// then as they were. Paths are taken as the C library's fopen takes them.
bool MoveFileOver(const char* from, const char* to);

}  // namespace platform

#endif
