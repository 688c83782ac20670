#include "plugin/completion.h"

#include <cctype>
#include <cstdio>
#include <cstring>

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

// The part of every match so far that they all share: set by the first,
// only ever cut by the later ones.
class SharedPrefix {
public:
    SharedPrefix(size_t maxLength, bool ignoreCase) : maxLength(maxLength), ignoreCase(ignoreCase) {}

    void Fold(const char* text) {
        if (!seen) {
            seen = true;
            length = strnlen(text, maxLength);
            std::memcpy(prefix, text, length);
            return;
        }
        size_t same = 0;
        while (same < length && text[same] != '\0' &&
               (ignoreCase ? SameLetter(prefix[same], text[same]) : prefix[same] == text[same]))
            ++same;
        length = same;
    }

    size_t Length() const { return length; }
    const char* Text() {
        prefix[length] = '\0';
        return prefix;
    }

private:
    const size_t maxLength;
    const bool ignoreCase;
    bool seen = false;
    size_t length = 0;
    char prefix[kTablePrefixLength + 1] = {};
};

// The argument's text with a star appended, or a lone star.
void ArgumentPattern(int32_t argumentIndex, char (&pattern)[kPatternSize]) {
    CvarValue value;
    const char* typed = plugin.commands->GetArg(&value, argumentIndex, CVAR_STRING)->asString;
    const size_t length = typed != nullptr ? strnlen(typed, kPatternSize - 2) : 0;
    if (length > 0) std::memcpy(pattern, typed, length);
    pattern[length] = '*';
    pattern[length + 1] = '\0';
}

void CompleteFromNames(int32_t argumentIndex, const char* const* names, uint32_t count, const char* heading,
                       SharedPrefix prefix) {
    char pattern[kPatternSize];
    ArgumentPattern(argumentIndex, pattern);
    plugin.console->Print("%s", heading);
    int32_t matches = 0;
    char quoted[kTablePrefixLength + 2];
    for (uint32_t i = 0; i < count; ++i) {
        if (!MatchesWildcard(pattern, names[i])) continue;
        plugin.console->Print("  \"%s\"", names[i]);
        quoted[0] = '"';
        std::strncpy(quoted + 1, names[i], kTablePrefixLength);
        quoted[kTablePrefixLength + 1] = '\0';
        prefix.Fold(quoted);
        ++matches;
    }
    plugin.console->Print(" %d match(es)", matches);
    if (prefix.Length() == 0) return;
    char completed[kTablePrefixLength + 2];
    std::snprintf(completed, sizeof completed, "%s\"", prefix.Text());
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
    CompleteFromNames(argumentIndex, names, count, heading, SharedPrefix(kTablePrefixLength, false));
}

void CompleteFromAliases(int32_t argumentIndex, const char* const* names, uint32_t count) {
    CompleteFromNames(argumentIndex, names, count, "Alias:", SharedPrefix(kAliasPrefixLength, true));
}

void CompleteFileName(int32_t argumentIndex) {
    if (argumentIndex != 0) return;
    char pattern[kPatternSize];
    ArgumentPattern(0, pattern);
    const char* lastBackslash = std::strrchr(pattern, '\\');
    const size_t directoryLength = lastBackslash != nullptr ? static_cast<size_t>(lastBackslash - pattern) + 1 : 0;

    plugin.console->Print("Files:");
    SharedPrefix prefix(kTablePrefixLength, false);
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
    const char* text = prefix.Text();
    // A bare directory part stays open for typing on.
    const bool directory = text[prefix.Length() - 1] == '\\';
    char completed[kTablePrefixLength + 2];
    std::snprintf(completed, sizeof completed, directory ? "%s" : "%s\"", text);
    plugin.console->CompleteArgument(completed);
}

}  // namespace parlow
