/*
 * Creates and frees registry entries. Every text an entry holds is a malloc'd copy made by
 * CopyText and released with FreeText: the name, the help, a string value and a cvar's default.
 * Callers' strings therefore need not outlive registration. Both Create functions build the entry
 * with nothrow new and fill it. If any copy fails they delete it again, so a half-built entry is
 * never returned.
 */
#include "kernel/cmdsystem/con_entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

char* CopyText(const char* text, bool* failed) {
    // Null text is not a failure: a missing help simply stays null.
    if (text == nullptr) return nullptr;
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(size));
    if (copy == nullptr) {
        *failed = true;
        return nullptr;
    }
    std::memcpy(copy, text, size);
    return copy;
}

void FreeText(const char* text) { std::free(const_cast<char*>(text)); }

ConBase::ConBase(ConOwner owner, uint32_t kind, uint32_t flags) : owner(owner), kind(kind), flags(flags) {}

ConBase::~ConBase() {
    FreeText(name);
    FreeText(help);
}

// Both copies are tried even if the first fails; the destructor frees whichever succeeded.
bool ConBase::CopyNames(const char* newName, const char* newHelp) {
    bool failed = false;
    name = CopyText(newName, &failed);
    help = CopyText(newHelp, &failed);
    return !failed;
}

Command* Command::Create(const char* name, ConOwner owner, CommandHandler handler, const char* help,
                         CompletionHandler completer, uint32_t flags) {
    auto* command = new (std::nothrow) Command(owner, flags);
    if (command == nullptr) return nullptr;
    command->handler = handler;
    command->completer = completer;
    if (!command->CopyNames(name, help)) {
        delete command;
        return nullptr;
    }
    return command;
}

Cvar* Cvar::Create(const char* name, ConOwner owner, const char* help, uint32_t type, CvarValue initial,
                   ChangeCallback onChange, uint32_t flags) {
    auto* cvar = new (std::nothrow) Cvar(owner, flags);
    if (cvar == nullptr) return nullptr;
    cvar->type = type;
    cvar->onChange = onChange;
    // A failure at any step deletes the entry, and its destructors free what was already copied.
    if (!cvar->CopyNames(name, help) || !cvar->AssignValue(initial) || !cvar->SetDefault(initial)) {
        delete cvar;
        return nullptr;
    }
    return cvar;
}

Cvar::~Cvar() {
    // Any non-string type works here; the point is freeing a string value.
    DropValue(CVAR_INT);
    FreeText(defaultText);
}

bool Cvar::SetDefault(CvarValue initial) {
    char number[64];
    const char* text = number;
    switch (type) {
    case CVAR_INT: std::snprintf(number, sizeof number, "%d", initial.asInt); break;
    // A null string default is kept as "".
    case CVAR_STRING: text = initial.asString != nullptr ? initial.asString : ""; break;
    default: std::snprintf(number, sizeof number, "%f", static_cast<double>(initial.asFloat)); break;
    }
    bool failed = false;
    // Copied before the old default is freed, so initial may be the cvar's own default text. A
    // failed copy leaves the default null.
    char* copy = CopyText(text, &failed);
    FreeText(defaultText);
    defaultText = copy;
    return !failed;
}

bool Cvar::AssignValue(CvarValue newValue) {
    if (type != CVAR_STRING) {
        value = newValue;
        return true;
    }
    bool failed = false;
    // A null string is copied as null without failure, and Text then reports "".
    char* copy = CopyText(newValue.asString, &failed);
    // On failure the old string is kept and not freed.
    if (failed) return false;
    FreeText(value.asString);
    value.asString = copy;
    return true;
}

void Cvar::DropValue(uint32_t newType) {
    if (type == CVAR_STRING) FreeText(value.asString);
    value = CvarZero();
    type = newType;
}

const char* Cvar::Text() const { return value.asString != nullptr ? value.asString : ""; }
