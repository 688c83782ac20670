#include "kernel/cmdsystem/con_entry.h"

#include <cstdlib>
#include <cstring>
#include <new>

char* CopyText(const char* text, bool* failed) {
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
    if (!cvar->CopyNames(name, help) || !cvar->AssignValue(initial)) {
        delete cvar;
        return nullptr;
    }
    return cvar;
}

Cvar::~Cvar() { DropValue(CVAR_INT); }

bool Cvar::AssignValue(CvarValue newValue) {
    if (type != CVAR_STRING) {
        value = newValue;
        return true;
    }
    bool failed = false;
    char* copy = CopyText(newValue.asString, &failed);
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
