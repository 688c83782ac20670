#include "platform/report_file.h"

#include <cstdio>

#include "platform/move_file.h"
#include "platform/open_file.h"
#include "platform/regular_file.h"

namespace platform {

namespace {

bool AppendTo(const std::string& folder, const char* name, const char* oldName, const std::string& text,
              int64_t maxLength) {
    const std::string path = folder + name;
    if (!IsRegularFileOrAbsent(path.c_str())) return false;
    if (std::FILE* existing = OpenFile(path.c_str(), "rb")) {
        const int64_t length = FileLength(existing);
        std::fclose(existing);
        if (length > maxLength) MoveFileOver(path.c_str(), (folder + oldName).c_str());
    }
    std::FILE* file = OpenFile(path.c_str(), "ab");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

std::string AppendReport(const char* name, const char* oldName, const std::string& text, int64_t maxLength) {
    for (const std::string& folder : ReportFolders())
        if (AppendTo(folder, name, oldName, text, maxLength)) return folder + name;
    return "";
}

}  // namespace platform
