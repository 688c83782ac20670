#include "platform/move_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/win32/wide_path.h"

namespace platform {

// Resolves a link to its final path.
bool LinkTarget(const char* path, char* target, size_t size) {
    if (path == nullptr) return false;
    const std::wstring name = WidePath(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    // A path that is not a link, or cannot be inspected, is copied as it stands when it fits with
    // its terminator in size bytes.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        if (std::strlen(path) >= size) return false;
        std::strcpy(target, path);
        return true;
    }
    // The system follows the links on opening and names what it opened. A
    // link that leads nowhere yet cannot be followed this way.
    HANDLE file = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    wchar_t followed[MAX_PATH];
    const DWORD length = GetFinalPathNameByHandleW(file, followed, MAX_PATH, FILE_NAME_NORMALIZED);
    CloseHandle(file);
    if (length == 0 || length >= MAX_PATH) return false;
    const std::string utf8 = Utf8Name(followed);
    if (utf8.empty() || utf8.size() >= size) return false;
    std::memcpy(target, utf8.c_str(), utf8.size() + 1);
    return true;
}

std::FILE* CreateNewFile(const char* path) {
    // _O_EXCL makes the open fail when the file already exists. The descriptor is closed if
    // wrapping it in a FILE fails, so it does not leak.
    const int descriptor = _wopen(WidePath(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) return nullptr;
    std::FILE* file = _fdopen(descriptor, "w");
    if (file == nullptr) _close(descriptor);
    return file;
}

// The C library's rename refuses an existing destination on Windows.
bool MoveFileOver(const char* from, const char* to) {
    return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace platform
