/*
 * Formats printed text and writes it into the console's text ring by one of three paths. A bare
 * "%s" with non-null text is written as it stands, any other format is formatted into a stack
 * buffer, and text too long for that buffer is formatted a second time into a heap buffer of its
 * measured size. Formatted text of kMaxPrintLength or more, and verbatim text at least that long,
 * is refused with CMDERR_STRING_TOO_LONG. Failures of the ring's re-wrap and dump are reported by
 * printing into the same ring.
 */
#include "kernel/console/console.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "kernel/kernel_error.h"

CConsole* CConsole::Create() {
    return CreatedOrThrow(new (std::nothrow) CConsole(), "Unable to create console object!");
}

int32_t CConsole::Print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int32_t result = PrintV(format, args);
    va_end(args);
    return result;
}

int32_t CConsole::PrintV(const char* format, va_list args) {
    // "%s" is how most text arrives: written as it stands, with no copy.
    if (format != nullptr && format[0] == '%' && format[1] == 's' && format[2] == '\0') {
        va_list peek;
        // va_copy lets the argument be read without consuming args, so a null text can still go to
        // PrintFormatted with its arguments intact.
        va_copy(peek, args);
        const char* text = va_arg(peek, const char*);
        va_end(peek);
        // A null text is not written here; it is formatted like any other argument.
        if (text != nullptr) return WriteVerbatim(text);
    }
    return PrintFormatted(format, args);
}

int32_t CConsole::PrintFormatted(const char* format, va_list args) {
    // Most lines fit the stack: one format and no allocation. Longer text is
    // formatted again into a heap buffer of its measured size.
    char shortText[kShortPrintLength];
    va_list again;
    // A second copy is needed because vsnprintf consumes args, and WriteFormatted formats again
    // from it when the text is long.
    va_copy(again, args);
    const int length = std::vsnprintf(shortText, sizeof shortText, format, args);
    // vsnprintf returns the full length even when it cut the text, e.g. 700 for a 700-character
    // result in the 512-byte buffer, so length tells whether the stack text is whole.
    const int32_t result = length < 0 || static_cast<uint32_t>(length) >= kMaxPrintLength
                               ? CMDERR_STRING_TOO_LONG
                               : WriteFormatted(shortText, static_cast<uint32_t>(length), format, again);
    va_end(again);
    return result;
}

int32_t CConsole::WriteVerbatim(const char* text) {
    // strnlen stops at the limit, so text of any length is measured in at most kMaxPrintLength
    // bytes.
    if (strnlen(text, kMaxPrintLength) >= kMaxPrintLength) return CMDERR_STRING_TOO_LONG;
    ring.WriteText(text);
    return CMDERR_NONE;
}

int32_t CConsole::WriteFormatted(const char* shortText, uint32_t length, const char* format, va_list args) {
    // A length of 511 fits in the 512-byte buffer with its terminator; 512 or more was cut and is
    // formatted anew.
    if (length < kShortPrintLength) {
        ring.WriteText(shortText);
        return CMDERR_NONE;
    }
    // length is below kMaxPrintLength here, so length + 1 cannot overflow.
    auto* text = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (text == nullptr) return CMDERR_NO_MEMORY;
    std::vsnprintf(text, static_cast<size_t>(length) + 1, format, args);
    ring.WriteText(text);
    std::free(text);
    return CMDERR_NONE;
}

uint32_t CConsole::ColourOfCode(uint8_t code) {
    switch (code) {
    case 'b': return 0xFF0000FF;
    case 'g': return 0xFF00FF00;
    case 'o': return 0xFFFF8000;
    case 'p': return 0xFFFF00FF;
    case 'r': return 0xFFFF0000;
    case 'y': return 0xFFFFFF00;
    default: return 0xFFFFFFFF;
    }
}

void CConsole::RewrapBuffer(uint32_t newWidth) {
    if (!ring.RewrapBuffer(newWidth)) Print("Unable to allocate memory for temporary buffer!");
}

void CConsole::DumpToFile(const char* path) {
    switch (ring.DumpToFile(path)) {
    case ConsoleText::DumpResult::kWritten: break;
    // A null path prints as an empty name.
    case ConsoleText::DumpResult::kNotOpened: Print("Unable to open %s!", path != nullptr ? path : ""); break;
    case ConsoleText::DumpResult::kNotWritten: Print("Unable to write %s!", path); break;
    }
}
