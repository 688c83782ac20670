/*
 * Prints registry entries to the console and gathers completion prefixes. ListEntries and
 * FindEntries both walk the registration list from newest to oldest and print each hit through
 * PrintEntry. Each then ends with a match count. ListEntries keeps entries whose kind is in the
 * mask and whose name matches a wildcard pattern, folding each name into a case-insensitive common
 * prefix in the caller's buffer. FindEntries keeps those whose name or help contains a text.
 * PrintEntry chooses a format table, with or without help, that PrintCvar indexes by cvar type.
 */
#include "kernel/cmdsystem/cmd_system.h"
#include "text/common_prefix.h"
#include "text/wildcard.h"

void CmdSystem::PrintCvar(const CvarFormats& formats, const Cvar* cvar, const char* help) {
    // Formats without a help text ignore the trailing argument.
    switch (cvar->type) {
    case CVAR_INT: console->Print(formats[CVAR_INT], cvar->name, cvar->value.asInt, help); break;
    case CVAR_STRING: console->Print(formats[CVAR_STRING], cvar->name, cvar->Text(), help); break;
    // Any type other than int and string is printed as a float.
    default: console->Print(formats[CVAR_FLOAT], cvar->name, static_cast<double>(cvar->value.asFloat), help); break;
    }
}

void CmdSystem::PrintEntry(const ConBase* entry) {
    // Without a console nothing prints, but ListEntries still folds names into the prefix.
    if (console == nullptr) return;
    if (entry->kind == KIND_COMMAND) {
        if (entry->help != nullptr) console->Print("  %s - %s", entry->name, entry->help);
        else console->Print("  %s", entry->name);
        return;
    }
    static const CvarFormats kWithHelp = {"  %s  %d - %s", "  %s  \"%s\" - %s", "  %s  %f - %s"};
    static const CvarFormats kWithoutHelp = {"  %s  %d", "  %s  \"%s\"", "  %s  %f"};
    // Help is passed to both tables, so one call serves each.
    PrintCvar(entry->help != nullptr ? kWithHelp : kWithoutHelp, static_cast<const Cvar*>(entry), entry->help);
}

void CmdSystem::ListEntries(uint32_t kindMask, const char* pattern, char* prefix, uint32_t prefixSize) {
    int32_t count = 0;
    text::CommonPrefix common(prefix, prefixSize, text::CommonPrefix::Letters::kIgnoringCase);
    for (ConBase* entry = newest; entry != nullptr; entry = entry->next) {
        if (!(entry->kind & kindMask) || !text::MatchesWildcard(pattern, entry->name)) continue;
        PrintEntry(entry);
        common.Fold(entry->name);
        ++count;
    }
    // The count is printed even when nothing matched, as " 0 match(es)".
    if (console != nullptr) console->Print(" %d match(es)", count);
}

void CmdSystem::FindEntries(const char* text) {
    int32_t count = 0;
    for (ConBase* entry = newest; entry != nullptr; entry = entry->next) {
        if (!text::ContainsIgnoringCase(entry->name, text) && !text::ContainsIgnoringCase(entry->help, text)) continue;
        PrintEntry(entry);
        ++count;
    }
    if (console != nullptr) console->Print(" %d match(es)", count);
}
