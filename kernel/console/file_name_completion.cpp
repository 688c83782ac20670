#include <cstring>

#include "kernel/common_prefix.h"
#include "kernel/console/con_key_handler.h"
#include "platform/directory_listing.h"

namespace {

constexpr size_t kPathSize = CConsole::kInputSlotSize;

}  // namespace

void ConKeyHandler::CompleteFileName(int32_t argumentIndex) {
    if (argumentIndex != 0) return;
    // The argument as the line was just split for completion.
    const char* typed = cmdSystem.GetArg(0, CVAR_STRING).asString;
    char pattern[kPathSize + 1] = "*";
    size_t directoryLength = 0;
    if (typed != nullptr) {
        const size_t typedLength = strnlen(typed, kPathSize - 1);
        std::memcpy(pattern, typed, typedLength);
        std::strcpy(pattern + typedLength, "*");
        // Completion adds to what was typed: every shown path begins with
        // the directory part exactly as typed, up to its last separator.
        for (size_t position = 0; position < typedLength; ++position)
            if (platform::IsPathSeparator(pattern[position])) directoryLength = position + 1;
    }

    console.Print("Files:");
    char prefix[kPathSize + 1];
    // File names compare as the Windows file search matches them.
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
    // A bare directory part stays open for typing on.
    if (!platform::IsPathSeparator(prefix[length - 1])) prefix[length++] = '"';
    prefix[length] = '\0';
    console.CompleteArgument(prefix);
}
