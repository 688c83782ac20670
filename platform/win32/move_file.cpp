#include "platform/move_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cstring>

namespace platform {

bool LinkTarget(const char* path, char* target, size_t size) {
    if (path == nullptr) return false;
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        if (std::strlen(path) >= size) return false;
        std::strcpy(target, path);
        return true;
    }
    // The system follows the links on opening and names what it opened. A
    // link that leads nowhere yet cannot be followed this way.
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const DWORD length = GetFinalPathNameByHandleA(file, target, static_cast<DWORD>(size), FILE_NAME_NORMALIZED);
    CloseHandle(file);
    return length > 0 && length < size;
}

std::FILE* CreateNewFile(const char* path) {
    const int descriptor = _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) return nullptr;
    std::FILE* file = _fdopen(descriptor, "w");
    if (file == nullptr) _close(descriptor);
    return file;
}

// The C library's rename refuses an existing destination on Windows.
bool MoveFileOver(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace platform
