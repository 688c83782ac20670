/*
 * Stdio file helpers that take UTF-8 paths and reach the Windows handle under a FILE for size,
 * truncation and flushing to disk.
 */
#include "platform/open_file.h"

#include <io.h>
#include <windows.h>

#include "platform/win32/wide_path.h"

namespace platform {

namespace {

HANDLE HandleOf(std::FILE* file) {
    return file != nullptr ? reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))) : INVALID_HANDLE_VALUE;
}

}  // namespace

std::FILE* OpenFile(const char* path, const char* mode) {
    const std::wstring name = WidePath(path);
    const std::wstring wideMode = WidePath(mode);
    return name.empty() || wideMode.empty() ? nullptr : _wfopen(name.c_str(), wideMode.c_str());
}

int64_t FileLength(std::FILE* file) {
    const HANDLE handle = HandleOf(file);
    LARGE_INTEGER length;
    // Pipes, consoles and other non-disk handles report -1 rather than a size.
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &length))
        return -1;
    return length.QuadPart;
}

bool TruncateFile(std::FILE* file, int64_t length) {
    const HANDLE handle = HandleOf(file);
    LARGE_INTEGER end;
    end.QuadPart = length;
    // Negative lengths are refused. Otherwise the file is cut or extended to end exactly at
    // length.
    return handle != INVALID_HANDLE_VALUE && length >= 0 && SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) &&
           SetEndOfFile(handle);
}

bool FlushToDisk(std::FILE* file) {
    // The C buffer is flushed first, so its bytes reach the system before FlushFileBuffers commits
    // them.
    return file != nullptr && std::fflush(file) == 0 && FlushFileBuffers(HandleOf(file));
}

}  // namespace platform
