// Quorvel plugin SDK: the console, as plugins get it under "CONSOLEV2".
#ifndef QUORVEL_ICONSOLE_H
#define QUORVEL_ICONSOLE_H

#include <stdarg.h>

#include "quorvel/types.h"

#define QUORVEL_CONSOLE_INTERFACE "CONSOLEV2"

#if defined(__GNUC__)
#define QUORVEL_PRINTF_LIKE(formatIndex, firstArgument) __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define QUORVEL_PRINTF_LIKE(formatIndex, firstArgument)
#endif

// The drop-down console: its text ring and its input line. One for the
// kernel's lifetime, so a plugin's pointer stays valid until its
// SCUnloadModule returns. Nothing of a call's text is kept. Slot order is frozen.
class IConsole {
public:
    // Prints one or more whole lines (a line feed starts another, so a trailing
    // one adds an empty line; "~r" and friends pick a colour): 0, or 1 when out
    // of memory, 2 at 131070 characters or more; nothing is printed then.
    virtual int32_t Print(const char* format, ...) QUORVEL_PRINTF_LIKE(2, 3) = 0;
    // Print for a va_list, which it uses up: va_end it, do not reuse it.
    virtual int32_t PrintV(const char* format, va_list args) = 0;
    // Copies up to min(size - 1, 255) characters of the input line into dest
    // and NUL-terminates them; does nothing when dest is null or size is 0.
    virtual void GetInputLine(char* dest, uint32_t size) = 0;
    // Replaces the input line with the first 255 characters of text (null:
    // empty). The cursor does not move: set it when the line gets shorter.
    virtual void SetInputLine(const char* text) = 0;
    // Puts text in place of the word under the cursor, cursor behind it; does
    // nothing when the input line and text together reach 256 characters.
    virtual void CompleteArgument(const char* text) = 0;
    // Empties the input line; the cursor goes to 0.
    virtual void ClearInputLine() = 0;
    // Characters of the input line before the cursor.
    virtual uint32_t GetCursorPos() = 0;
    // Moves the cursor; past the end of the input line it stops at the end.
    virtual void SetCursorPos(uint32_t position) = 0;

protected:
    // The kernel owns the console: a plugin never deletes it. Not virtual, so
    // the method table keeps its slots.
    ~IConsole() = default;
};

#endif
