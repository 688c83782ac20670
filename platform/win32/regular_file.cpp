#include "platform/regular_file.h"

#include <windows.h>

#include "platform/device_path.h"
#include "platform/win32/wide_path.h"

namespace platform {

bool IsRegularFile(const char* path) {
    // Refused by name before anything is asked of the system: looking at a
    // dead server's path waits for the network, and opening a pipe takes
    // one of its instances from the program serving it.
    if (path == nullptr || IsDeviceOrNetworkPath(path)) return false;
    const std::wstring name = WidePath(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return false;
    // A link may still lead to a device; an open handle tells. Asking for
    // no access opens without disturbing anyone else's.
    HANDLE file = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool onDisk = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return onDisk;
}

bool IsRegularFileOrAbsent(const char* path) {
    if (path == nullptr || path[0] == '\0' || IsDeviceOrNetworkPath(path)) return false;
    if (GetFileAttributesW(WidePath(path).c_str()) == INVALID_FILE_ATTRIBUTES) return GetLastError() == ERROR_FILE_NOT_FOUND;
    return IsRegularFile(path);
}

}  // namespace platform
