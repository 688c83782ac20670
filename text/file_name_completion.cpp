#include "text/file_name_completion.h"

#include <cstdint>
#include <cstring>

#include "platform/directory_listing.h"
#include "text/common_prefix.h"

namespace text {

namespace {

// As long as a line of the console's input.
constexpr size_t kPathSize = 256;

// The typed text with a star appended, and the length of its directory part
// (up to its last separator), with which every shown path begins.
size_t SearchPattern(const char* typed, char (&pattern)[kPathSize + 1]) {
    std::strcpy(pattern, "*");
    if (typed == nullptr) return 0;
    const size_t typedLength = strnlen(typed, kPathSize - 1);
    std::memcpy(pattern, typed, typedLength);
    std::strcpy(pattern + typedLength, "*");
    size_t directoryLength = 0;
    for (size_t position = 0; position < typedLength; ++position)
        if (platform::IsPathSeparator(pattern[position])) directoryLength = position + 1;
    return directoryLength;
}

}  // namespace

void CompleteFileName(IConsole& console, const char* typed) {
    char pattern[kPathSize + 1];
    const size_t directoryLength = SearchPattern(typed, pattern);
    console.Print("Files:");
    char prefix[kPathSize + 1];
    CommonPrefix common(prefix, kPathSize, CommonPrefix::Letters::kIgnoringCase);
    int32_t count = 0;
    platform::ListDirectory(pattern, [&](const char* name) {
        ++count;
        const size_t nameLength = std::strlen(name);
        if (directoryLength + nameLength + 2 >= kPathSize) {
            console.Print("Path too long!");
            return;
        }
        char shown[kPathSize];
        shown[0] = '"';
        std::memcpy(shown + 1, pattern, directoryLength);
        std::memcpy(shown + 1 + directoryLength, name, nameLength + 1);
        console.Print("  %s\"", shown);
        common.Fold(shown);
    });
    console.Print(" %d match(es)", count);

    size_t length = common.Length();
    if (length == 0) return;
    if (!platform::IsPathSeparator(prefix[length - 1])) prefix[length++] = '"';
    prefix[length] = '\0';
    console.CompleteArgument(prefix);
}

}  // namespace text
