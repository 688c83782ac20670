/*
 * Thin POSIX wrappers over C stdio files, which reach the descriptor through fileno to stat,
 * truncate and sync.
 */
#include "platform/open_file.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::FILE* OpenFile(const char* path, const char* mode) { return std::fopen(path, mode); }

int64_t FileLength(std::FILE* file) {
    struct stat status;
    // Gives -1 for a null file, a failed fstat, or anything that is not a regular file.
    if (file == nullptr || fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    return status.st_size;
}

bool TruncateFile(std::FILE* file, int64_t length) {
    return file != nullptr && length >= 0 && ftruncate(fileno(file), static_cast<off_t>(length)) == 0;
}

bool FlushToDisk(std::FILE* file) { return file != nullptr && std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

}  // namespace platform
