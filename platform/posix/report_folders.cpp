/*
 * Reports go beside the running program, found through /proc/self/exe, or to the current folder.
 */
#include <unistd.h>

#include "platform/report_file.h"

namespace platform {

std::vector<std::string> ReportFolders() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {"./"};
    const std::string program(path, static_cast<size_t>(length));
    // With no slash, npos + 1 wraps to 0, which gives an empty folder.
    return {program.substr(0, program.find_last_of('/') + 1)};
}

void TellDebugger(const std::string&) {}

}  // namespace platform
