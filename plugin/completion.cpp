#include "plugin/completion.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "kernel/common_prefix.h"
#include "platform/directory_listing.h"
#include "plugin/plugin_state.h"

namespace parlow {

namespace {

constexpr size_t kTablePrefixLength = 255;
constexpr size_t kAliasPrefixLength = 129;
// Room for an argument, the star and the quote the completion adds.
constexpr size_t kPatternSize = 258;
constexpr size_t kPathSize = 256;

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// The argument's text with a star appended, or a lone star.
void ArgumentPattern(int32_t argumentIndex, char (&pattern)[kPatternSize]) {
    CvarValue value;
    const char* typed = plugin.commands->GetArg(&value, argumentIndex, CVAR_STRING)->asString;
    const size_t length = typed != nullptr ? strnlen(typed, kPatternSize - 2) : 0;
    if (length > 0) std::memcpy(pattern, typed, length);
    pattern[length] = '*';
    pattern[length + 1] = '\0';
}

// Lists the names that match the argument and completes it to the quoted
// beginning they share, at most keep characters of it.
void CompleteFromNames(int32_t argumentIndex, const char* const* names, uint32_t count, const char* heading,
                       size_t keep, CommonPrefix::Letters letters) {
    char pattern[kPatternSize];
    ArgumentPattern(argumentIndex, pattern);
    plugin.console->Print("%s", heading);
    int32_t matches = 0;
    char shared[kTablePrefixLength + 1];
    CommonPrefix prefix(shared, keep + 1, letters);
    char quoted[kTablePrefixLength + 2];
    for (uint32_t i = 0; i < count; ++i) {
        if (!MatchesWildcard(pattern, names[i])) continue;
        plugin.console->Print("  \"%s\"", names[i]);
        std::snprintf(quoted, sizeof quoted, "\"%s", names[i]);
        prefix.Fold(quoted);
        ++matches;
    }
    plugin.console->Print(" %d match(es)", matches);
    if (prefix.Length() == 0) return;
    char completed[kTablePrefixLength + 2];
    std::snprintf(completed, sizeof completed, "%s\"", shared);
    plugin.console->CompleteArgument(completed);
}

}  // namespace

bool MatchesWildcard(const char* pattern, const char* name) {
    const char* restart = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            ++pattern;
            if (*pattern == '\0') return true;
            restart = pattern;
        } else if (*pattern == '?' || SameLetter(*pattern, *name)) {
            ++pattern;
            ++name;
        } else if (restart == nullptr) {
            return false;
        } else {
            pattern = restart;
            if (SameLetter(*pattern, *name)) ++pattern;
            ++name;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

void CompleteFromTable(int32_t argumentIndex, const char* const* names, uint32_t count, const char* heading) {
    CompleteFromNames(argumentIndex, names, count, heading, kTablePrefixLength, CommonPrefix::Letters::kExact);
}

void CompleteFromAliases(int32_t argumentIndex, const char* const* names, uint32_t count) {
    CompleteFromNames(argumentIndex, names, count, "Alias:", kAliasPrefixLength, CommonPrefix::Letters::kIgnoringCase);
}

void QUORVEL_CDECL CompleteFileName(int32_t argumentIndex) {
    if (argumentIndex != 0) return;
    char pattern[kPatternSize];
    ArgumentPattern(0, pattern);
    // Every shown path begins with the directory part as typed.
    size_t directoryLength = 0;
    for (size_t position = 0; pattern[position] != '\0'; ++position)
        if (platform::IsPathSeparator(pattern[position])) directoryLength = position + 1;

    plugin.console->Print("Files:");
    char shared[kPathSize];
    // As the console's own file-name completion: as the Windows file search matches.
    CommonPrefix prefix(shared, sizeof shared, CommonPrefix::Letters::kIgnoringCase);
    int32_t count = 0;
    platform::ListDirectory(pattern, [&](const char* name) {
        ++count;
        const size_t nameLength = std::strlen(name);
        if (directoryLength + nameLength + 2 >= kPathSize) {
            plugin.console->Print("Path too long!");
            return;
        }
        char shown[kPathSize];
        shown[0] = '"';
        std::memcpy(shown + 1, pattern, directoryLength);
        std::memcpy(shown + 1 + directoryLength, name, nameLength + 1);
        plugin.console->Print("  %s\"", shown);
        prefix.Fold(shown);
    });
    plugin.console->Print(" %d match(es)", count);
    if (prefix.Length() == 0) return;
    // A bare directory part stays open for typing on.
    const bool directory = platform::IsPathSeparator(shared[prefix.Length() - 1]);
    char completed[kPathSize + 1];
    std::snprintf(completed, sizeof completed, directory ? "%s" : "%s\"", shared);
    plugin.console->CompleteArgument(completed);
}

}  // namespace parlow
