#include "plugin/position_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/regular_file.h"
#include "platform/save_file.h"
#include "plugin/plugin_state.h"

namespace parlow {

namespace {

// The most entries whose storage size a size_t can count.
constexpr uint32_t LargestCapacity() {
    const size_t fit = static_cast<size_t>(-1) / sizeof(PositionEntry);
    return fit < UINT32_MAX ? static_cast<uint32_t>(fit) : UINT32_MAX;
}

// Room for a whole line, a CR before its LF, and the NUL.
constexpr size_t kLineBufferSize = kPositionLineLength + 2;

enum class LineRead { kLine, kTooLong, kEnd };

// Reads one line without its line break; one that ends in CR LF reads as the
// same line ending in LF, whichever system wrote it. The rest of a line too
// long for the buffer is read and dropped, so it never reads as a line of its own.
LineRead ReadLine(std::FILE* file, char (&line)[kLineBufferSize]) {
    size_t length = 0;
    bool tooLong = false;
    int c = 0;
    while ((c = std::getc(file)) != EOF && c != '\n') {
        if (length < kLineBufferSize - 1) line[length++] = static_cast<char>(c);
        else tooLong = true;
    }
    if (c == EOF && length == 0) return LineRead::kEnd;
    if (length > 0 && line[length - 1] == '\r') --length;
    line[length] = '\0';
    return tooLong || length > kPositionLineLength ? LineRead::kTooLong : LineRead::kLine;
}

// Three numbers, then an optional quoted description; false without the numbers.
bool ScanLine(const char* line, PositionEntry& entry) {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    entry.description[0] = '\0';
    // The closing quote may be missing: nothing after the description is looked at.
    if (std::sscanf(line, "%f %f %f \"%127[^\"]", &x, &y, &z, entry.description) < 3) return false;
    entry.position = {x, y, z};
    return true;
}

// Writes every entry in the file's line format; false when a write fails.
bool WriteEntries(std::FILE* file, const PositionList& list) {
    for (uint32_t id = 0; id < list.Count(); ++id) {
        const PositionEntry& entry = list[id];
        if (std::fprintf(file, "%f %f %f \"%s\"\n", static_cast<double>(entry.position.x),
                         static_cast<double>(entry.position.y), static_cast<double>(entry.position.z),
                         entry.description) <= 0)
            return false;
    }
    return true;
}

}  // namespace

static_assert(kDescriptionSize == 128, "the scan format reads at most 127 characters");

PositionList::PositionList() : maximumCapacity(LargestCapacity()) {}

PositionList::PositionList(uint32_t maximumCapacity)
    : maximumCapacity(maximumCapacity < LargestCapacity() ? maximumCapacity : LargestCapacity()) {}

PositionList::~PositionList() { std::free(entries); }

PositionList& PositionList::operator=(PositionList&& other) noexcept {
    std::swap(entries, other.entries);
    std::swap(count, other.count);
    std::swap(capacity, other.capacity);
    std::swap(maximumCapacity, other.maximumCapacity);
    return *this;
}

bool PositionList::Append(Vector3 position, const char* description) {
    if (count == capacity) {
        if (capacity > maximumCapacity || maximumCapacity - capacity < kGrowth) return false;
        const uint32_t grown = capacity + kGrowth;
        void* storage = std::realloc(entries, grown * sizeof(PositionEntry));
        if (storage == nullptr) return false;
        entries = static_cast<PositionEntry*>(storage);
        capacity = grown;
    }
    PositionEntry& entry = entries[count++];
    entry.position = position;
    SetDescription(entry, description);
    return true;
}

void PositionList::Remove(uint32_t id) {
    std::memmove(entries + id, entries + id + 1, (count - id - 1) * sizeof(PositionEntry));
    --count;
}

void PositionList::Clear() {
    std::free(entries);
    entries = nullptr;
    count = 0;
    capacity = 0;
}

void SetDescription(PositionEntry& entry, const char* description) {
    const size_t length = description != nullptr ? strnlen(description, kDescriptionSize - 1) : 0;
    if (length > 0) std::memcpy(entry.description, description, length);
    entry.description[length] = '\0';
}

void LoadPositions(const char* path, PositionList& list) {
    // A directory or a device is no list: reading one may fail or never end.
    std::FILE* file = platform::OpenRegularFile(path, "r", platform::kMaxTextFileLength);
    if (file == nullptr) {
        plugin.console->Print("Unable to open %s!", path != nullptr ? path : "");
        return;
    }
    char line[kLineBufferSize];
    for (uint32_t number = 0;; ++number) {
        const LineRead read = ReadLine(file, line);
        if (read == LineRead::kEnd) break;
        if (line[0] == ';' || (read == LineRead::kLine && line[0] == '\0')) continue;
        PositionEntry entry;
        if (read == LineRead::kTooLong || !ScanLine(line, entry)) {
            plugin.console->Print("Error in line %u", number);
            continue;
        }
        if (!list.Append(entry.position, entry.description)) {
            plugin.console->Print("Error allocating memory for position entry!");
            break;
        }
    }
    std::fclose(file);
}

void SavePositions(const char* path, const PositionList& list) {
    if (path == nullptr) path = "";
    // A file that may not be replaced could not be opened by the game's own save either.
    switch (platform::SaveFile(path, [&](std::FILE* file) { return WriteEntries(file, list); })) {
    case platform::SaveResult::kSaved: break;
    case platform::SaveResult::kNotOpened: plugin.console->Print("Unable to open %s!", path); break;
    case platform::SaveResult::kNotWritten: plugin.console->Print("Unable to write %s!", path); break;
    }
}

}  // namespace parlow
