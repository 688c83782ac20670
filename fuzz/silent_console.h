// An IConsole that prints nothing, for code that reports as it parses.
#ifndef QUORVEL_FUZZ_SILENT_CONSOLE_H
#define QUORVEL_FUZZ_SILENT_CONSOLE_H

#include <cstdarg>
#include <cstdio>

#include "quorvel/iconsole.h"

namespace fuzz {

class SilentConsole final : public IConsole {
public:
    int32_t Print(const char* format, ...) override {
        va_list args;
        va_start(args, format);
        const int32_t result = PrintV(format, args);
        va_end(args);
        return result;
    }
    // Formats all the same, so a bad format or argument still shows.
    int32_t PrintV(const char* format, va_list args) override {
        char text[1024];
        return std::vsnprintf(text, sizeof text, format, args);
    }
    void GetInputLine(char* dest, uint32_t size) override {
        if (size > 0) dest[0] = '\0';
    }
    void SetInputLine(const char*) override {}
    void CompleteArgument(const char*) override {}
    void ClearInputLine() override {}
    uint32_t GetCursorPos() override { return 0; }
    void SetCursorPos(uint32_t) override {}
};

}  // namespace fuzz

#endif
