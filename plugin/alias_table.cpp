#include "plugin/alias_table.h"

#include <cstring>
#include <new>

namespace parlow {

uint32_t AliasTable::Bucket(const char* name) {
    int32_t hash = 0;
    for (const char* c = name; *c != '\0'; ++c) {
        const auto character = static_cast<int32_t>(static_cast<signed char>(c[0]));
        const auto following = static_cast<int32_t>(static_cast<signed char>(c[1]));
        hash = static_cast<int32_t>(static_cast<uint32_t>(hash) + static_cast<uint32_t>((character * 134) ^ following));
    }
    return static_cast<uint32_t>(hash) & (kBucketCount - 1);
}

const char* AliasTable::Find(const char* name) const {
    if (name == nullptr) return nullptr;
    for (const Record* record = buckets[Bucket(name)]; record != nullptr; record = record->next)
        if (std::strcmp(record->name, name) == 0) return record->model;
    return nullptr;
}

bool AliasTable::Add(const char* name, const char* model) {
    if (Find(name) != nullptr) return false;
    // The list's room doubles from 2, as the game plugin always kept it.
    // Room and record are made before anything is linked, so running out of
    // memory leaves the table as it was.
    if (records.size() == records.capacity()) records.reserve(records.empty() ? 2 : records.size() * 2);
    records.push_back(std::make_unique<Record>());
    Record* record = records.back().get();
    std::snprintf(record->name, sizeof record->name, "%s", name);
    std::snprintf(record->model, sizeof record->model, "%s", model);
    Record*& head = buckets[Bucket(record->name)];
    record->next = head;
    head = record;
    return true;
}

void AliasTable::Clear() {
    for (Record*& head : buckets) head = nullptr;
    records.clear();
    records.shrink_to_fit();
}

std::vector<const char*> AliasTable::Names() const {
    // Completion goes without names rather than throw into the game.
    try {
        std::vector<const char*> names;
        names.reserve(records.size());
        for (const auto& record : records) names.push_back(record->name);
        return names;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool AliasTable::ParseLine(const char* line, char (&name)[kTextSize], char (&model)[kTextSize]) {
    return std::sscanf(line, "\"%127[^\"]\" \"%127[^\"]\"", name, model) == 2;
}

bool AliasTable::ReadLine(std::FILE* file, char (&line)[kReadSize]) {
    if (std::fgets(line, kReadSize, file) == nullptr) return false;
    const size_t length = std::strcspn(line, "\r\n");
    const bool whole = line[length] != '\0' || std::feof(file);
    line[length] = '\0';
    // The rest of a line too long to read at once is not a line of its own.
    if (!whole)
        for (int c = std::fgetc(file); c != EOF && c != '\n';) c = std::fgetc(file);
    return true;
}

}  // namespace parlow
