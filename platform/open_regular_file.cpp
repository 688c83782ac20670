#include "platform/open_file.h"
#include "platform/regular_file.h"

namespace platform {

std::FILE* OpenRegularFile(const char* path, const char* mode, int64_t maxLength) {
    std::FILE* file = IsRegularFile(path) ? OpenFile(path, mode) : nullptr;
    if (file == nullptr) return nullptr;
    // Asked again of the open file: the name may have changed hands since.
    const int64_t length = FileLength(file);
    if (length >= 0 && length <= maxLength) return file;
    std::fclose(file);
    return nullptr;
}

}  // namespace platform
