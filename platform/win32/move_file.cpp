#include "platform/move_file.h"

#include <windows.h>

namespace platform {

// The C library's rename refuses an existing destination on Windows.
bool MoveFileOver(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace platform
