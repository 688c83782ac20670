// Model-name aliases for createcar: short names a player types for the
// game's model files, loaded from a text file. Names compare byte for byte;
// the first definition of a name stays. Kept in 64 hash buckets and, for
// listing, in the order they were added.
#ifndef QUORVEL_PLUGIN_ALIAS_TABLE_H
#define QUORVEL_PLUGIN_ALIAS_TABLE_H

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace parlow {

class AliasTable {
public:
    static constexpr uint32_t kBucketCount = 64;
    static constexpr uint32_t kTextSize = 128;  // each name, its NUL included
    // Longest piece of a line read at once; a longer line is skipped whole.
    static constexpr int kReadSize = 255;

    // The bucket of a name: characters taken as signed bytes, each with the
    // one after it (the NUL for the last).
    static uint32_t Bucket(const char* name);

    // The model of an alias, or null when there is none.
    const char* Find(const char* name) const;
    // False when the name is there already (the first definition stays).
    // Throws std::bad_alloc, the table as it was, when memory runs out.
    bool Add(const char* name, const char* model);
    void Clear();
    // The alias names in the order they were added; none when memory runs out.
    std::vector<const char*> Names() const;

    // Replaces the table with the aliases of an open file, telling report
    // the number (0-based) of each line that holds no two quoted texts.
    // False, with the table as it was, when the file cannot be read to its
    // end or memory runs out.
    template <typename Report>
    bool Load(std::FILE* file, Report report);

private:
    struct Record {
        Record* next;  // in the same bucket
        char name[kTextSize];
        char model[kTextSize];
    };

    // The two quoted texts a line begins with; false when it has fewer.
    static bool ParseLine(const char* line, char (&name)[kTextSize], char (&model)[kTextSize]);
    // Reads one line, at most kReadSize - 1 characters of it, skipping the rest
    // of a longer one. False at the end of the file.
    static bool ReadLine(std::FILE* file, char (&line)[kReadSize]);

    Record* buckets[kBucketCount] = {};
    std::vector<std::unique_ptr<Record>> records;  // in insertion order
};

template <typename Report>
bool AliasTable::Load(std::FILE* file, Report report) {
    // Built apart, so a file that fails halfway leaves the table whole.
    AliasTable loaded;
    char line[kReadSize];
    try {
        for (int number = 0; ReadLine(file, line); ++number) {
            if (line[0] == ';' || line[0] == '\0') continue;
            char name[kTextSize], model[kTextSize];
            if (ParseLine(line, name, model)) loaded.Add(name, model);
            else report(number);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (std::ferror(file)) return false;
    *this = std::move(loaded);
    return true;
}

}  // namespace parlow

#endif
