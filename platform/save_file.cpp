#include "platform/save_file.h"

#include <cerrno>

#include "platform/move_file.h"
#include "platform/open_file.h"
#include "platform/regular_file.h"

namespace platform {

namespace {

constexpr size_t kPathSize = 1024;
// Names tried for the new file before a save gives up.
constexpr unsigned kSavingNames = 100;

// A new file beside target, named after it, its name left in saving: the
// first of target.saving1, target.saving2, ... that nothing has yet.
std::FILE* CreateSavingFile(const char* target, char (&saving)[kPathSize]) {
    for (unsigned number = 1; number <= kSavingNames; ++number) {
        const int length = std::snprintf(saving, sizeof saving, "%s.saving%u", target, number);
        if (length < 0 || static_cast<size_t>(length) >= sizeof saving) return nullptr;
        std::FILE* file = CreateNewFile(saving);
        if (file != nullptr || errno != EEXIST) return file;
    }
    return nullptr;
}

}  // namespace

SaveResult SaveFile(const char* path, const std::function<bool(std::FILE*)>& write) {
    if (path == nullptr) return SaveResult::kNotOpened;
    // Only a file, or nothing yet, is replaced: a pipe or a device never.
    char target[kPathSize], saving[kPathSize];
    const bool replaceable = IsRegularFileOrAbsent(path) && LinkTarget(path, target, sizeof target);
    std::FILE* file = replaceable ? CreateSavingFile(target, saving) : nullptr;
    if (file == nullptr) return SaveResult::kNotOpened;
    bool written = write(file) && FlushToDisk(file);
    written = std::fclose(file) == 0 && written;
    if (!written) {
        std::remove(saving);
        return SaveResult::kNotWritten;
    }
    if (!MoveFileOver(saving, target)) {
        std::remove(saving);
        return SaveResult::kNotOpened;
    }
    return SaveResult::kSaved;
}

}  // namespace platform
