// Saving a file so that a crash or a full disk never leaves it empty or half
// written: the new text goes to a new file beside it, reaches the disk, and
// only then takes the old file's place (move_file.h).
#ifndef QUORVEL_PLATFORM_SAVE_FILE_H
#define QUORVEL_PLATFORM_SAVE_FILE_H

#include <cstdio>
#include <functional>

namespace platform {

enum class SaveResult {
    kSaved,
    // path is neither a regular file nor free, no new file could be made
    // beside it, or it may not be replaced.
    kNotOpened,
    // write or the flush to disk failed.
    kNotWritten,
};

// Through a symbolic link at path to where it leads, so the link stays a
// link. write fills the new file (opened in text mode) and says whether it
// could; whatever fails, the file at path is as it was.
SaveResult SaveFile(const char* path, const std::function<bool(std::FILE*)>& write);

}  // namespace platform

#endif
