// Puts a finished file in place of another in one step, so that a reader of
// the destination finds either the old file or the new one whole, never a
// file half written. The new file is made beside the one it replaces, under
// a name nobody else's file has, and reaches the disk before the move.
#ifndef QUORVEL_PLATFORM_MOVE_FILE_H
#define QUORVEL_PLATFORM_MOVE_FILE_H

#include <cstddef>
#include <cstdio>

namespace platform {

// The file a save to path replaces: where a symbolic link at path leads,
// link after link (it need not exist yet), so the link stays a link; path
// itself otherwise. False when the links go round or the name does not fit
// in size characters. Paths are taken as OpenFile takes them (open_file.h).
bool LinkTarget(const char* path, char* target, size_t size);

// Makes a new, empty file at path and opens it for writing in text mode;
// null, with errno EEXIST when something is there already, so it never
// takes over a file of anyone else's.
std::FILE* CreateNewFile(const char* path);

// Renames the file from to to, replacing a file to that exists. False when
// it cannot (to is a directory, or may not be replaced); from and to are
// then as they were.
bool MoveFileOver(const char* from, const char* to);

}  // namespace platform

#endif
