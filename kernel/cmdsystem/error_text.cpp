/*
 * Turns result codes into fixed messages. ErrorText looks a code up in a table indexed by its
 * value. VFormatMessage copies that text into a caller's buffer, cut to fit. PrintFailedLine
 * prints the text together with the line that failed.
 */
#include "kernel/cmdsystem/error_text.h"

#include <cstring>

namespace {

const char* const kInvalidCode = "Invalid Error Code!";

// Error 9 has no message of its own.
const char* const kMessages[] = {
    "No Error!",
    "Unable to allocate memory!",
    "String is too long!",
    "Invalid name specified!",
    "Cmd/Cvar not found!",
    "Cmd/Cvar exists already!",
    "Cmd/Cvar is protected!",
    "Invalid memory address specified!",
    "Invalid type specified!",
    kInvalidCode,
    "File not found!",
};

}  // namespace

const char* ErrorText(CmdError code) {
    // Compared unsigned, so negative codes fall outside the table.
    const auto index = static_cast<uint32_t>(code);
    // Any code at or beyond the table's end gets the invalid-code text.
    return index < sizeof kMessages / sizeof kMessages[0] ? kMessages[index] : kInvalidCode;
}

extern "C" void QUORVEL_CDECL VFormatMessage(CmdError code, char* buffer, uint32_t size) {
    if (buffer == nullptr || size == 0) return;
    const char* text = ErrorText(code);
    size_t length = std::strlen(text);
    // One byte is kept for the NUL: size 8 turns "No Error!" into "No Erro".
    if (length > size - 1) length = size - 1;
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

void PrintFailedLine(IConsole& console, CmdError code, const char* line) {
    char message[kErrorMessageSize];
    VFormatMessage(code, message, sizeof message);
    // A null line prints as empty parentheses.
    console.Print("%s (%s)", message, line != nullptr ? line : "");
}
