#include "platform/directory_listing.h"

#include <windows.h>

#include "platform/win32/wide_path.h"

namespace platform {

void ListDirectory(const char* pattern, const std::function<void(const char* name)>& visit) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(WidePath(pattern).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = Utf8Name(entry.cFileName);
        if (!name.empty()) visit(name.c_str());
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

// Windows paths are written with backslashes, and completion here has always
// split on those alone.
bool IsPathSeparator(char c) { return c == '\\'; }

}  // namespace platform
