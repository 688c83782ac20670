#include "platform/directory_listing.h"

#include <windows.h>

namespace platform {

void ListDirectory(const char* pattern, const std::function<void(const char* name)>& visit) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(pattern, &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        visit(entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

// Windows paths are written with backslashes, and completion here has always
// split on those alone.
bool IsPathSeparator(char c) { return c == '\\'; }

}  // namespace platform
