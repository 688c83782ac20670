// An IConsole that keeps what is printed, for tests of code that prints.
#ifndef QUORVEL_TESTS_FAKE_CONSOLE_H
#define QUORVEL_TESTS_FAKE_CONSOLE_H

#include <string>
#include <vector>

#include "quorvel/iconsole.h"

class FakeConsole : public IConsole {
public:
    int32_t Print(const char* format, ...) override;
    int32_t PrintV(const char* format, va_list args) override;
    void GetInputLine(char* dest, uint32_t size) override;
    void SetInputLine(const char* text) override;
    void CompleteArgument(const char* text) override;
    void ClearInputLine() override;
    uint32_t GetCursorPos() override { return cursor; }
    void SetCursorPos(uint32_t position) override { cursor = position; }

    std::vector<std::string> lines;      // one per Print
    std::vector<std::string> completions;  // every CompleteArgument text
    std::string inputLine;
    uint32_t cursor = 0;
};

#endif
