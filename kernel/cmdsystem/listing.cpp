/*
 * Matches entry names against wildcard patterns and lists the entries that match. MatchWildcard
 * compares ASCII letters without regard to case, with '*' and '?'. ListEntries walks the entries
 * from newest through next, keeping those whose kind bit is in kindMask and whose name matches. It
 * prints each one directly or through PrintCvar and folds every matching name into the
 * CommonPrefix that writes prefix. With a null console nothing is printed, but the prefix is still
 * folded.
 */
#include "kernel/cmdsystem/cmd_system.h"
#include "kernel/common_prefix.h"

namespace {

// Only A to Z change; every other byte, including those above 127, stays as it is.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameLetter(char a, char b) { return FoldCase(a) == FoldCase(b); }

}  // namespace

bool CmdSystem::MatchWildcard(const char* pattern, const char* name) {
    const char* restart = nullptr;
    // For example, "a*c" against "abc": 'a' matches, '*' sets restart to "c", 'b' fails against
    // 'c' so only the name advances, then 'c' matches.
    while (*name != '\0') {
        if (*pattern == '*') {
            ++pattern;
            // A trailing star matches whatever is left of the name.
            if (*pattern == '\0') return true;
            restart = pattern;
        } else if (*pattern == '?' || SameLetter(*pattern, *name)) {
            ++pattern;
            ++name;
        } else if (restart == nullptr) {
            return false;
        } else {
            // Resume after the last star; the skipped name position is never
            // retried, and '?' here compares as a plain character.
            pattern = restart;
            if (SameLetter(*pattern, *name)) ++pattern;
            ++name;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

void CmdSystem::PrintCvar(const CvarFormats& formats, const Cvar* cvar, const char* help) {
    // Formats without a help text ignore the trailing argument.
    switch (cvar->type) {
    // Reads the value's member by the cvar's type. The float is promoted to double, as %f in a
    // variadic call expects.
    case CVAR_INT: console->Print(formats[CVAR_INT], cvar->name, cvar->value.asInt, help); break;
    case CVAR_STRING: console->Print(formats[CVAR_STRING], cvar->name, cvar->Text(), help); break;
    // Every type other than int and string prints as a float.
    default: console->Print(formats[CVAR_FLOAT], cvar->name, static_cast<double>(cvar->value.asFloat), help); break;
    }
}

void CmdSystem::ListEntries(uint32_t kindMask, const char* pattern, char* prefix, uint32_t prefixSize) {
    int32_t count = 0;
    CommonPrefix common(prefix, prefixSize, CommonPrefix::Letters::kIgnoringCase);
    for (ConBase* entry = newest; entry != nullptr; entry = entry->next) {
        // kind is tested as a bit, so one mask can select commands and cvars together.
        if (!(entry->kind & kindMask) || !MatchWildcard(pattern, entry->name)) continue;
        if (console != nullptr) {
            if (entry->kind == KIND_COMMAND) {
                if (entry->help != nullptr) console->Print("  %s - %s", entry->name, entry->help);
                else console->Print("  %s", entry->name);
            } else {
                static const CvarFormats kWithHelp = {"  %s  %d - %s", "  %s  \"%s\" - %s", "  %s  %f - %s"};
                static const CvarFormats kWithoutHelp = {"  %s  %d", "  %s  \"%s\"", "  %s  %f"};
                PrintCvar(entry->help != nullptr ? kWithHelp : kWithoutHelp, static_cast<const Cvar*>(entry), entry->help);
            }
        }
        // Folded even with no console, so completion still gets the shared prefix.
        common.Fold(entry->name);
        ++count;
    }
    if (console != nullptr) console->Print(" %d match(es)", count);
}
