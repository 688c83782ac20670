// Registry entries: commands and cvars.
//
// Every entry owns copies of its name and help text (and, for a string cvar,
// of its value); the registry links it into its hash bucket and into the
// registration list, newest first, and destroys it through ConBase.
#ifndef QUORVEL_CON_ENTRY_H
#define QUORVEL_CON_ENTRY_H

#include "platform/code_address.h"
#include "quorvel/types.h"

// Owners other than plugins: no module handle is this small.
enum { OWNER_KERNEL = 1, OWNER_USER = 2 };

// What an entry is; listings take a mask of them.
enum { KIND_COMMAND = 1, KIND_CVAR = 2 };

// Heap copy of text, or null for null text. Sets *failed when memory runs out.
char* CopyText(const char* text, bool* failed);
void FreeText(const char* text);

class ConBase {
public:
    virtual ~ConBase();

    ConOwner owner = 0;
    uint32_t kind = 0;
    char* name = nullptr;
    char* help = nullptr;
    uint32_t flags = 0;
    ConBase* next = nullptr;      // next older registration
    ConBase* prev = nullptr;      // next newer registration
    ConBase* hashNext = nullptr;  // next in the same bucket

protected:
    ConBase(ConOwner owner, uint32_t kind, uint32_t flags);
    // Copies name and help; false when memory ran out.
    bool CopyNames(const char* name, const char* help);
};

class Command : public ConBase {
public:
    // Null when memory runs out.
    static Command* Create(const char* name, ConOwner owner, CommandHandler handler, const char* help,
                           CompletionHandler completer, uint32_t flags);

    CommandHandler handler = nullptr;
    CompletionHandler completer = nullptr;

private:
    Command(ConOwner owner, uint32_t flags) : ConBase(owner, KIND_COMMAND, flags) {}
};

class Cvar : public ConBase {
public:
    // Null when memory runs out. A string value is copied.
    static Cvar* Create(const char* name, ConOwner owner, const char* help, uint32_t type, CvarValue initial,
                        ChangeCallback onChange, uint32_t flags);
    ~Cvar() override;

    // Stores a new value; a string is copied before the old one is freed, so
    // a cvar may be set from its own cell. False when the copy failed (the
    // value is then unchanged).
    bool AssignValue(CvarValue newValue);
    // Frees a string value and takes the new type without a value.
    void DropValue(uint32_t newType);
    // The string value, or "" when it holds none.
    const char* Text() const;
    // Keeps initial, of the cvar's type, as its default; false when memory ran out.
    bool SetDefault(CvarValue initial);

    uint32_t type = CVAR_INT;
    CvarValue value = CvarZero();
    ChangeCallback onChange = nullptr;
    // The value it was registered with, as text; null when memory ran out.
    char* defaultText = nullptr;
    // onChange's code-address test, made again only after a library has come
    // or gone.
    platform::CodeAddressCheck onChangeCheck;

private:
    Cvar(ConOwner owner, uint32_t flags) : ConBase(owner, KIND_CVAR, flags) {}
};

#endif
