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

// The drop-down console: its text ring and its input line. Slot order is frozen.
class IConsole {
public:
    // Prints one or more whole lines (a line feed starts another; "~r" and
    // friends pick a colour). 0, 1 when out of memory, 2 when far too long.
    virtual int32_t Print(const char* format, ...) QUORVEL_PRINTF_LIKE(2, 3) = 0;
    virtual int32_t PrintV(const char* format, va_list args) = 0;
    // Copies the input line into dest; always NUL-terminated when size > 0.
    virtual void GetInputLine(char* dest, uint32_t size) = 0;
    // Replaces the input line (at most 255 characters); the cursor stays.
    virtual void SetInputLine(const char* text) = 0;
    // Puts text in place of the word under the cursor, cursor behind it.
    virtual void CompleteArgument(const char* text) = 0;
    virtual void ClearInputLine() = 0;
    virtual uint32_t GetCursorPos() = 0;
    virtual void SetCursorPos(uint32_t position) = 0;

protected:
    // The kernel owns the console: a plugin never deletes it. Not virtual, so
    // the method table keeps its slots.
    ~IConsole() = default;
};

#endif
