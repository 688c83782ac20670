#include "platform/move_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace platform {

namespace {

// As the system's own limit on links followed in one path.
constexpr int kMaxLinks = 40;

// Puts where the link at target leads in its place; false when it does not fit.
bool FollowLink(char* target, size_t size) {
    char leads[4096];
    const ssize_t length = readlink(target, leads, sizeof leads - 1);
    if (length < 0) return false;
    leads[length] = '\0';
    // A relative link leads from the folder the link is in.
    const char* slash = leads[0] != '/' ? std::strrchr(target, '/') : nullptr;
    const size_t folder = slash != nullptr ? static_cast<size_t>(slash - target) + 1 : 0;
    if (folder + static_cast<size_t>(length) >= size) return false;
    std::memcpy(target + folder, leads, static_cast<size_t>(length) + 1);
    return true;
}

}  // namespace

bool LinkTarget(const char* path, char* target, size_t size) {
    if (path == nullptr || std::strlen(path) >= size) return false;
    std::strcpy(target, path);
    for (int links = 0; links < kMaxLinks; ++links) {
        struct stat status;
        if (lstat(target, &status) != 0 || !S_ISLNK(status.st_mode)) return true;
        if (!FollowLink(target, size)) return false;
    }
    return false;
}

std::FILE* CreateNewFile(const char* path) {
    const int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return nullptr;
    std::FILE* file = fdopen(descriptor, "w");
    if (file == nullptr) close(descriptor);
    return file;
}

// POSIX rename replaces its destination atomically.
bool MoveFileOver(const char* from, const char* to) { return std::rename(from, to) == 0; }

}  // namespace platform
