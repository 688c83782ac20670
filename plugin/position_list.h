// The position list: named places in the game's world, in the order they
// were added, each known by its index (its position id), so removing one
// renumbers those after it. And its text file, one place a line:
//
//     1.500000 2.000000 -3.250000 "bank"
//
// Lines beginning with ';' and empty lines are skipped; a line without its
// three numbers is reported by its number, counted from 0, and skipped.
// Loading appends to the list; saving replaces the file only once the new
// one is complete.
#ifndef QUORVEL_PLUGIN_POSITION_LIST_H
#define QUORVEL_PLUGIN_POSITION_LIST_H

#include <cstddef>
#include <cstdint>

#include "plugin/vector3.h"

namespace parlow {

constexpr size_t kDescriptionSize = 128;  // 127 characters and the NUL
// Characters of one file line, its line break (LF or CR LF) not counted.
constexpr size_t kPositionLineLength = 510;

struct PositionEntry {
    Vector3 position;
    char description[kDescriptionSize];
};

class PositionList {
public:
    // Storage grows by this many entries at a time.
    static constexpr uint32_t kGrowth = 16;

    PositionList();
    // Never holds more than maximumCapacity entries: growing past it fails
    // as a failed allocation does.
    explicit PositionList(uint32_t maximumCapacity);
    ~PositionList();
    PositionList(const PositionList&) = delete;
    PositionList& operator=(const PositionList&) = delete;
    // Trades entries with other, whose destruction frees what this held.
    PositionList& operator=(PositionList&& other) noexcept;

    uint32_t Count() const { return count; }
    uint32_t Capacity() const { return capacity; }
    // The entry of a position id below Count().
    PositionEntry& operator[](uint32_t id) { return entries[id]; }
    const PositionEntry& operator[](uint32_t id) const { return entries[id]; }

    // Appends an entry, first growing the storage when it is full; false,
    // with nothing added, when it cannot grow. A description is cut to 127
    // characters; null is empty.
    bool Append(Vector3 position, const char* description);
    // Removes the entry of a position id below Count(); later ids move down by one.
    void Remove(uint32_t id);
    // Empties the list and frees its storage.
    void Clear();

private:
    PositionEntry* entries = nullptr;
    uint32_t count = 0;
    uint32_t capacity = 0;
    uint32_t maximumCapacity;
};

// Copies description (null: empty) into an entry's field, cut to 127 characters.
void SetDescription(PositionEntry& entry, const char* description);

// Appends the entries of the file at path to list, printing "Error in line
// %u" for each bad line and "Unable to open %s!" when there is no regular
// file of at most platform::kMaxTextFileLength bytes to read. Stops at the
// first entry the list cannot take, saying so.
void LoadPositions(const char* path, PositionList& list);

// Writes list to the file at path (where a link at path leads), replacing
// it; a save that fails, saying so, leaves any file at path as it was.
void SavePositions(const char* path, const PositionList& list);

}  // namespace parlow

#endif
