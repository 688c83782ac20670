#include "plugin/completion.h"

#include <cstdio>
#include <cstring>

#include "plugin/game_access.h"
#include "plugin/plugin_state.h"
#include "text/common_prefix.h"
#include "text/file_name_completion.h"
#include "text/wildcard.h"

namespace parlow {

namespace {

constexpr size_t kTablePrefixLength = 255;
constexpr size_t kAliasPrefixLength = 129;
// Room for an argument, the star and the quote the completion adds.
constexpr size_t kPatternSize = 258;

using text::CommonPrefix;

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
        if (!text::MatchesWildcard(pattern, names[i])) continue;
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

void CompleteFromTable(int32_t argumentIndex, const char* const* names, uint32_t count, const char* heading) {
    CompleteFromNames(argumentIndex, names, count, heading, kTablePrefixLength, CommonPrefix::Letters::kExact);
}

void CompleteFromAliases(int32_t argumentIndex, const char* const* names, uint32_t count) {
    CompleteFromNames(argumentIndex, names, count, "Alias:", kAliasPrefixLength, CommonPrefix::Letters::kIgnoringCase);
}

void QUORVEL_CDECL CompleteFileName(int32_t argumentIndex) {
    if (argumentIndex == 0) text::CompleteFileName(*plugin.console, TextArgument(0));
}

}  // namespace parlow
