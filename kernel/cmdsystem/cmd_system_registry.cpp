/*
 * Keeps the registry of commands and cvars. Each entry is on two lists at once: a doubly linked
 * list of registrations, newest first, and a singly linked chain in one hash bucket. Link and
 * Unlink keep both lists in step. Registration checks the name and refuses duplicates, except that
 * a replaceable cvar can be taken over by a new registration. Lookups go through FindEntry and
 * FindInBucket. Setters and getters check kind, type and the owner-related flags before touching a
 * value. Unregister, RemoveOwner and ClearAll delete entries.
 */
#include <cstring>
#include <new>

#include "kernel/cmdsystem/cmd_system.h"
#include "kernel/kernel_error.h"
#include "platform/code_address.h"

namespace {

bool IsMissing(const char* name) { return name == nullptr || name[0] == '\0'; }

// A name of up to 127 characters; looks no further than one past the limit.
bool IsTooLong(const char* name) { return strnlen(name, CmdSystem::kMaxNameLength + 1) > CmdSystem::kMaxNameLength; }

}  // namespace

CmdSystem::CmdSystem() = default;

CmdSystem* CmdSystem::Create() {
    return CreatedOrThrow(new (std::nothrow) CmdSystem(), "Unable to create database!");
}

CmdSystem::~CmdSystem() { ClearAll(); }

// Sums a step for each character and its successor, then keeps the low bits. This must give the
// same bucket as the tokenized line's NameBucket, or Execute would miss registered entries.
uint32_t CmdSystem::HashName(const char* name) {
    uint32_t hash = 0;
    // For the last character the successor read is the terminating NUL.
    for (size_t i = 0; name[i] != '\0'; ++i) hash += TokenizedLine::HashStep(name[i], name[i + 1]);
    return hash & (kBucketCount - 1);
}

// A null entry pointer lets callers test only whether the name exists.
CmdError CmdSystem::FindEntry(const char* name, ConBase** entry) const {
    if (name == nullptr) return CMDERR_NOT_FOUND;
    ConBase* found = FindInBucket(HashName(name), name);
    if (found == nullptr) return CMDERR_NOT_FOUND;
    if (entry != nullptr) *entry = found;
    return CMDERR_NONE;
}

ConBase* CmdSystem::FindInBucket(uint32_t bucket, const char* name) const {
    // Matching is exact and case-sensitive.
    for (ConBase* candidate = buckets[bucket]; candidate != nullptr; candidate = candidate->hashNext) {
        // Names are short: a loop here costs less than a call to strcmp.
        const char* a = candidate->name;
        const char* b = name;
        while (*a == *b && *a != '\0') ++a, ++b;
        // Equal only when both strings end together, so "map" does not match "maps".
        if (*a == *b) return candidate;
    }
    return nullptr;
}

// A new entry becomes the head of both the registration list and its bucket chain.
void CmdSystem::Link(ConBase* entry) {
    entry->next = newest;
    entry->prev = nullptr;
    if (newest != nullptr) newest->prev = entry;
    newest = entry;
    ConBase*& bucket = buckets[HashName(entry->name)];
    entry->hashNext = bucket;
    bucket = entry;
}

// The bucket is found by hashing the name again; an entry missing from its chain leaves the chain
// untouched.
void CmdSystem::Unlink(ConBase* entry) {
    for (ConBase** link = &buckets[HashName(entry->name)]; *link != nullptr; link = &(*link)->hashNext) {
        if (*link == entry) {
            *link = entry->hashNext;
            break;
        }
    }
    if (entry->prev != nullptr) entry->prev->next = entry->next;
    else newest = entry->next;
    if (entry->next != nullptr) entry->next->prev = entry->prev;
}

CmdError CmdSystem::RegisterCommand(const char* name, ConOwner owner, CommandHandler handler, const char* help,
                                    CompletionHandler completer, uint32_t flags) {
    if (IsMissing(name)) return CMDERR_INVALID_NAME;
    if (IsTooLong(name)) return CMDERR_STRING_TOO_LONG;
    // The handler must be a callable code address before it is stored.
    if (!platform::IsCallable(handler)) return CMDERR_BAD_ADDRESS;
    // A name taken by any entry, command or cvar, is refused.
    if (FindEntry(name) == CMDERR_NONE) return CMDERR_EXISTS;
    Command* command = Command::Create(name, owner, handler, help, completer, flags);
    if (command == nullptr) return CMDERR_NO_MEMORY;
    Link(command);
    return CMDERR_NONE;
}

CmdError CmdSystem::RegisterCvar(const char* name, ConOwner owner, const char* help, uint32_t type,
                                 CvarValue initial, ChangeCallback onChange, uint32_t flags, CvarValue** valueCell) {
    if (IsMissing(name)) return CMDERR_INVALID_NAME;
    if (IsTooLong(name)) return CMDERR_STRING_TOO_LONG;
    // Types run from int to float, so anything above CVAR_FLOAT is unknown.
    if (type > CVAR_FLOAT) return CMDERR_BAD_TYPE;
    Cvar* cvar = nullptr;
    ConBase* existing = nullptr;
    if (FindEntry(name, &existing) == CMDERR_NONE) {
        // Only a cvar marked replaceable can be taken over; a command or any other cvar keeps the
        // name.
        if (existing->kind != KIND_CVAR || !(existing->flags & CON_FLAG_REPLACEABLE)) return CMDERR_EXISTS;
        cvar = static_cast<Cvar*>(existing);
        // The takeover keeps the entry's help and place in the lists.
        const bool retyped = cvar->type != type;
        // A type change frees any string value and leaves the value zeroed until it is assigned
        // below.
        if (retyped) cvar->DropValue(type);
        // Copied before the value is: the new text may be the cvar's own.
        cvar->SetDefault(initial);
        // A string that cannot be copied leaves the cvar holding no text.
        if (retyped || (flags & CON_FLAG_PROTECTED)) cvar->AssignValue(initial);
        // The callback is code of the old owner, which may be unloaded
        // while the cvar lives on under the new one.
        if (cvar->owner != owner) cvar->onChange = nullptr;
        // The new flags replace the old ones entirely, so a takeover can drop replaceable or
        // protected.
        cvar->flags = flags;
        cvar->owner = owner;
    } else {
        cvar = Cvar::Create(name, owner, help, type, initial, onChange, flags);
        if (cvar == nullptr) return CMDERR_NO_MEMORY;
        Link(cvar);
    }
    // The cell points into the cvar and stays valid until the entry is deleted.
    if (valueCell != nullptr) *valueCell = &cvar->value;
    return CMDERR_NONE;
}

CmdError CmdSystem::FindCvar(const char* name, uint32_t type, Cvar** cvar) const {
    if (name == nullptr) return CMDERR_INVALID_NAME;
    ConBase* entry = nullptr;
    if (FindEntry(name, &entry) != CMDERR_NONE) return CMDERR_NOT_FOUND;
    // A command holding the name reports a type mismatch, not "not found".
    if (entry->kind != KIND_CVAR || static_cast<Cvar*>(entry)->type != type) return CMDERR_TYPE_MISMATCH;
    *cvar = static_cast<Cvar*>(entry);
    return CMDERR_NONE;
}

CmdError CmdSystem::ChangeValue(Cvar* cvar, CvarValue value) {
    // When a string copy fails, the callback is not called and the old value stays.
    if (!cvar->AssignValue(value)) return CMDERR_NO_MEMORY;
    ChangeCallback onChange = cvar->onChange;
    // onChangeCheck tests again whether the callback is still callable code before it runs.
    if (cvar->onChangeCheck.IsCallable(onChange)) CallOwnerCode(*cvar, "change callback of", onChange);
    return CMDERR_NONE;
}

CmdError CmdSystem::SetCvar(const char* name, uint32_t type, CvarValue value) {
    Cvar* cvar = nullptr;
    const CmdError found = FindCvar(name, type, &cvar);
    if (found != CMDERR_NONE) return found;
    // Protected cvars refuse changes here, as they do from a typed line.
    if (cvar->flags & CON_FLAG_PROTECTED) return CMDERR_PROTECTED;
    return ChangeValue(cvar, value);
}

CmdError CmdSystem::GetCvarPointer(const char* name, ConOwner requester, CvarValue** valueCell) {
    if (name == nullptr) return CMDERR_INVALID_NAME;
    if (valueCell == nullptr) return CMDERR_BAD_ADDRESS;
    ConBase* entry = nullptr;
    if (FindEntry(name, &entry) != CMDERR_NONE) return CMDERR_NOT_FOUND;
    if (entry->kind != KIND_CVAR) return CMDERR_TYPE_MISMATCH;
    // A cvar is handed out only when it is shared or the requester owns it.
    if (!(entry->flags & CON_FLAG_SHARED) && entry->owner != requester) return CMDERR_PROTECTED;
    *valueCell = &static_cast<Cvar*>(entry)->value;
    return CMDERR_NONE;
}

CmdError CmdSystem::GetCvarValue(const char* name, uint32_t type, CvarValue* destination, uint32_t size) {
    Cvar* cvar = nullptr;
    const CmdError found = FindCvar(name, type, &cvar);
    if (found != CMDERR_NONE) return found;
    if (destination == nullptr) return CMDERR_BAD_ADDRESS;
    // For number types the whole value is copied. For strings, destination->asString is the
    // caller's buffer of size bytes.
    if (type != CVAR_STRING) {
        *destination = cvar->value;
        return CMDERR_NONE;
    }
    // Size zero leaves no room even for the terminator.
    if (size == 0) return CMDERR_STRING_TOO_LONG;
    auto* buffer = const_cast<char*>(destination->asString);
    if (buffer == nullptr) return CMDERR_BAD_ADDRESS;
    const char* text = cvar->Text();
    // A longer value is cut without an error: size 4 with "hello" stores "hel".
    const size_t length = strnlen(text, size - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return CMDERR_NONE;
}

CmdError CmdSystem::Unregister(const char* name, ConOwner requester) {
    if (IsMissing(name)) return CMDERR_INVALID_NAME;
    ConBase* entry = nullptr;
    if (FindEntry(name, &entry) != CMDERR_NONE) return CMDERR_NOT_FOUND;
    // A deletable entry may be removed by anyone; any other entry only by its owner.
    if (!(entry->flags & CON_FLAG_DELETABLE) && entry->owner != requester) return CMDERR_PROTECTED;
    Unlink(entry);
    // Deleted through ConBase's virtual destructor, so a cvar's value and default are freed as
    // well.
    delete entry;
    return CMDERR_NONE;
}

void CmdSystem::RemoveOwner(ConOwner owner) {
    ConBase* entry = newest;
    while (entry != nullptr) {
        // The older neighbour is saved first, because the entry may be deleted below.
        ConBase* older = entry->next;
        if (entry->owner == owner) {
            // Persistent cvars outlive their owner but lose the callback, which is the owner's
            // code.
            if (entry->kind == KIND_CVAR && (entry->flags & CON_FLAG_PERSISTENT)) {
                static_cast<Cvar*>(entry)->onChange = nullptr;
            } else {
                Unlink(entry);
                delete entry;
            }
        }
        entry = older;
    }
}

// No unlinking is needed since every entry goes; the heads are reset afterwards instead.
void CmdSystem::ClearAll() {
    ConBase* entry = newest;
    while (entry != nullptr) {
        ConBase* older = entry->next;
        delete entry;
        entry = older;
    }
    newest = nullptr;
    std::memset(buckets, 0, sizeof buckets);
}
