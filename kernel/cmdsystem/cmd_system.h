// The command system: every console command and cvar of the kernel, and the
// parser and script runner that execute lines against them.
//
// Commands and cvars share one name space: a name is either, never both, and
// names compare case-sensitively. Entries are found through 512 fixed hash
// buckets and also kept in one registration list, newest first, which is the
// order of every listing. Each entry carries its owner (the kernel, the user,
// or a plugin's module handle) and flags that say who else may delete it, read
// its cell, or take it over.
//
// There is one parse state: every Execute or Complete overwrites it, also
// while a handler is running, so a handler reads its arguments before it runs
// any further line. Operations report through CmdError and never print,
// except ListEntries, Execute's cvar queries, and ExecFile's failed lines.
#ifndef QUORVEL_CMD_SYSTEM_H
#define QUORVEL_CMD_SYSTEM_H

#include <cstdio>

#include "kernel/cmdsystem/con_entry.h"
#include "kernel/cmdsystem/owner_calls.h"
#include "kernel/cmdsystem/tokenized_line.h"
#include "quorvel/iconsole.h"
#include "quorvel/types.h"

class CmdSystem {
public:
    static constexpr uint32_t kBucketCount = TokenizedLine::kBucketCount;
    static constexpr size_t kMaxNameLength = 127;
    static constexpr size_t kTokenBufferSize = TokenizedLine::kBufferSize;
    static constexpr int32_t kMaxArguments = TokenizedLine::kMaxArguments;
    // Longest line Execute accepts; a longer script line is reported and skipped.
    static constexpr size_t kMaxLineLength = 257;
    // Longest line Complete looks at.
    static constexpr size_t kMaxCompletionLength = 256;
    // How deep scripts may run scripts before a further one is refused.
    static constexpr int kMaxScriptDepth = 32;
    // How many scripts one top-level line or script may run in all, nested
    // ones included: a script that runs itself twice would otherwise run
    // 2^32 times within the depth bound.
    static constexpr int kMaxScriptsPerLine = 1024;

    // CreateCmdSystem: throws KernelError "Unable to create database!" when
    // memory runs out.
    static CmdSystem* Create();
    ~CmdSystem();
    CmdSystem(const CmdSystem&) = delete;
    CmdSystem& operator=(const CmdSystem&) = delete;

    // Where listings, queries and script failures are printed; nothing is
    // printed until it is set.
    void SetConsole(IConsole* newConsole) { console = newConsole; }
    // What every handler, completer and change callback is called through
    // from now on; null calls them directly.
    void SetOwnerCalls(IOwnerCalls* calls) { ownerCalls = calls; }

    // --- registry ---
    static uint32_t HashName(const char* name);
    // 0 and the entry, or CMDERR_NOT_FOUND.
    CmdError FindEntry(const char* name, ConBase** entry = nullptr) const;
    // The handler must be code; help and completer may be null.
    CmdError RegisterCommand(const char* name, ConOwner owner, CommandHandler handler, const char* help,
                             CompletionHandler completer, uint32_t flags);
    // Takes over an existing cvar flagged CON_FLAG_REPLACEABLE: new owner and
    // flags, its value kept unless the type differs or the new flags protect.
    // Its change callback stays only when its owner takes it over again.
    CmdError RegisterCvar(const char* name, ConOwner owner, const char* help, uint32_t type, CvarValue initial,
                          ChangeCallback onChange, uint32_t flags, CvarValue** valueCell);
    // Any registrant may set any unprotected cvar of the given type.
    CmdError SetCvar(const char* name, uint32_t type, CvarValue value);
    CmdError GetCvarPointer(const char* name, ConOwner requester, CvarValue** valueCell);
    // For CVAR_STRING, destination->asString is the caller's buffer of size bytes.
    CmdError GetCvarValue(const char* name, uint32_t type, CvarValue* destination, uint32_t size);
    CmdError Unregister(const char* name, ConOwner requester);
    // Removes what owner registered; its persistent cvars stay, without callback.
    void RemoveOwner(ConOwner owner);
    void ClearAll();
    // Prints the entries whose kind is in kindMask and whose name matches
    // pattern (text::MatchesWildcard), then " %d match(es)". Leaves in prefix, if given, the
    // beginning every listed name shares, letters without regard to case, at
    // most prefixSize - 1 characters (empty when they share none).
    void ListEntries(uint32_t kindMask, const char* pattern, char* prefix, uint32_t prefixSize);
    // The newest registration; each entry's next is the one before it.
    const ConBase* NewestEntry() const { return newest; }
    // Prints the entries whose name or help text holds text, letters without
    // regard to case, as ListEntries does.
    void FindEntries(const char* text);

    // --- parsing and execution ---
    // Splits line into the name and its arguments, and finds the name's bucket.
    void Tokenize(const char* line) { parsed.Split(line); }
    CmdError Execute(const char* line);
    // 0, or CMDERR_FILE_NOT_FOUND when path names no regular file (a
    // directory, a device) or it cannot be opened, or when it is refused:
    // scripts are already nested kMaxScriptDepth deep, or the top-level
    // line has run kMaxScriptsPerLine scripts. Each kind of refusal is
    // printed the first time in a top-level line, later ones are not.
    // Failed lines are printed, and so are lines too long to run, which are
    // skipped whole.
    CmdError ExecFile(const char* path);
    // True when the latest ExecFile was refused, which it has reported.
    bool ScriptRefused() const { return scriptRefused; }
    int32_t GetArgCount() const { return parsed.ArgCount(); }
    // The argument (0 = first after the name) converted to type, or the zero cell.
    CvarValue GetArg(int32_t index, uint32_t type) const;
    // The command name of the line last parsed.
    const char* CommandName() const { return parsed.Name(); }
    // Tab: lists and completes the name under the cursor, or hands an
    // argument to its command's completer.
    void Complete(const char* line);
    // Whole words before the cursor.
    static int32_t ArgIndexAtCursor(const char* line, uint32_t cursor) {
        return TokenizedLine::ArgIndexAtCursor(line, cursor);
    }

private:
    CmdSystem();
    void Link(ConBase* entry);
    void Unlink(ConBase* entry);
    // The entry of this name in its bucket, or null.
    ConBase* FindInBucket(uint32_t bucket, const char* name) const;
    CmdError ChangeValue(Cvar* cvar, CvarValue value);
    CmdError FindCvar(const char* name, uint32_t type, Cvar** cvar) const;
    // One printf format per cvar type, each taking the name, the value and the help text.
    using CvarFormats = const char* const[3];
    void PrintCvar(const CvarFormats& formats, const Cvar* cvar, const char* help);
    // One row of a listing.
    void PrintEntry(const ConBase* entry);
    void RunScript(std::FILE* file, const char* path);
    // Calls code that entry's owner supplied.
    template <typename Code>
    void CallOwnerCode(const ConBase& entry, const char* what, Code code);
    // Prints format (with limit and path) unless reported is set; sets it.
    CmdError RefuseScript(bool& reported, const char* format, int limit, const char* path);

    // Marks a line or script as running for its lifetime; the outermost one
    // starts a fresh count of scripts, with no refusal reported yet.
    class RunScope {
    public:
        explicit RunScope(CmdSystem& system);
        ~RunScope() { --system.runDepth; }
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

    private:
        CmdSystem& system;
    };

    IConsole* console = nullptr;
    IOwnerCalls* ownerCalls = nullptr;
    ConBase* buckets[kBucketCount] = {};
    ConBase* newest = nullptr;  // head of the registration list
    TokenizedLine parsed;
    int scriptDepth = 0;
    int runDepth = 0;       // lines and scripts running inside one another
    int scriptsRun = 0;     // by the outermost of them
    bool depthRefusalReported = false;
    bool countRefusalReported = false;
    bool scriptRefused = false;
};

template <typename Code>
void CmdSystem::CallOwnerCode(const ConBase& entry, const char* what, Code code) {
    if (ownerCalls == nullptr) return code();
    ownerCalls->Run(entry.owner, CallSite{what, entry.name}, [](void* context) { (*static_cast<Code*>(context))(); },
                    &code);
}

#endif
