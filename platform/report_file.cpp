#include "platform/report_file.h"

#include <cstdio>

#include "platform/move_file.h"
#include "platform/open_file.h"
#include "platform/regular_file.h"

namespace platform {

namespace {

std::FILE* OpenIn(const std::string& folder, const char* name, const char* oldName, int64_t maxLength) {
    const std::string path = folder + name;
    if (!IsRegularFileOrAbsent(path.c_str())) return nullptr;
    if (std::FILE* existing = OpenFile(path.c_str(), "rb")) {
        const int64_t length = FileLength(existing);
        std::fclose(existing);
        if (length > maxLength) MoveFileOver(path.c_str(), (folder + oldName).c_str());
    }
    return OpenFile(path.c_str(), "ab");
}

// A name the player gave with its folder: it goes there and nowhere else.
bool IsAbsolute(const char* name) {
#if defined(_WIN32)
    const bool drive = ((name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z') && name[1] == ':';
    return name[0] == '\\' || name[0] == '/' || (drive && (name[2] == '\\' || name[2] == '/'));
#else
    return name[0] == '/';
#endif
}

}  // namespace

std::FILE* OpenReport(const char* name, const char* oldName, int64_t maxLength, std::string& path) {
    const std::vector<std::string> folders = IsAbsolute(name) ? std::vector<std::string>{""} : ReportFolders();
    for (const std::string& folder : folders) {
        if (std::FILE* file = OpenIn(folder, name, oldName, maxLength)) {
            path = folder + name;
            return file;
        }
    }
    return nullptr;
}

std::string AppendReport(const char* name, const char* oldName, const std::string& text, int64_t maxLength) {
    // A folder that opens the file but fails the write is not tried again:
    // the text may be half there.
    std::string path;
    std::FILE* file = OpenReport(name, oldName, maxLength, path);
    if (file == nullptr) return "";
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written ? path : "";
}

}  // namespace platform
