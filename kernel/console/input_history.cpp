/*
 * Carries the input history to and from a file. Loading feeds each file line through the same
 * slot-and-commit step that Enter uses. Saving walks the ring from the slot after the edit slot
 * round to the one before it, so lines come out oldest first.
 */
#include "kernel/console/input_history.h"

#include <cstdint>
#include <cstring>

#include "platform/open_file.h"
#include "platform/regular_file.h"
#include "platform/report_file.h"
#include "platform/save_file.h"

namespace {

// Stands in for a modulo by kSlotCount, which holds only while kSlotCount is a power of two.
constexpr uint32_t kSlotMask = ConsoleInput::kSlotCount - 1;

bool Typeable(char c) { return c >= ' ' && c <= '~'; }

// A line as it enters the ring after Enter: the slot written, the next one
// made the empty input line.
void AddLine(ConsoleInput& input, const std::string& line) {
    char* slot = input.Text();
    std::memset(slot, 0, ConsoleInput::kSlotSize);
    uint32_t length = 0;
    for (const char c : line)
        if (Typeable(c) && length < ConsoleInput::kMaxLength) slot[length++] = c;
    // An empty or wholly untypeable line leaves the slot blank and uncommitted, so blank file
    // lines add nothing.
    if (length != 0) input.Commit();
}

}  // namespace

std::string HistoryPath(const char* name) {
    // Opened for appending only to find the folder that takes the file.
    std::string path;
    std::FILE* file = platform::OpenReport(name, name, INT64_MAX, path);
    if (file == nullptr) return "";
    std::fclose(file);
    return path;
}

bool LoadHistory(ConsoleInput& input, const std::string& path) {
    // An absent path is an empty history and succeeds; a path that exists but is no regular file
    // fails.
    if (!platform::IsRegularFile(path.c_str())) return platform::IsRegularFileOrAbsent(path.c_str());
    std::FILE* file = platform::OpenRegularFile(path.c_str(), "rb", platform::kMaxTextFileLength);
    if (file == nullptr) return false;
    std::string line;
    for (int c; (c = std::getc(file)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        AddLine(input, line);
        line.clear();
    }
    // The text after the last line feed is a line too; it is empty when the file ends with a line
    // feed.
    AddLine(input, line);
    std::fclose(file);
    return true;
}

bool SaveHistory(const ConsoleInput& input, const std::string& path) {
    return platform::SaveFile(path.c_str(), [&](std::FILE* file) {
               // Age 0 is the edit slot, the line being typed, which is not saved.
               for (uint32_t age = 1; age < ConsoleInput::kSlotCount; ++age) {
                   const char* line = input.inputSlots[(input.editSlot + age) & kSlotMask];
                   if (line[0] != '\0' && std::fprintf(file, "%s\n", line) < 0) return false;
               }
               return true;
           }) == platform::SaveResult::kSaved;
}
