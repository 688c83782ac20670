/*
 * Classifies paths with stat, which follows links to where they lead.
 */
#include "platform/regular_file.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform {

bool IsRegularFile(const char* path) {
    struct stat status;
    return path != nullptr && stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

bool IsRegularFileOrAbsent(const char* path) {
    if (path == nullptr || path[0] == '\0') return false;
    struct stat status;
    if (stat(path, &status) == 0) return S_ISREG(status.st_mode);
    // Any other stat failure, such as a permission error, gives false.
    return errno == ENOENT;
}

}  // namespace platform
