/*
 * Keeps each formatted Print as one string in lines and each CompleteArgument text in completions,
 * and holds the input line and cursor as plain fields the test can set and read.
 */
#include "tests/support/fake_console.h"

#include <cstdio>

int32_t FakeConsole::Print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int32_t result = PrintV(format, args);
    va_end(args);
    return result;
}

int32_t FakeConsole::PrintV(const char* format, va_list args) {
    // The va_list is copied because measuring consumes it; the length + 1 buffer leaves room for
    // vsnprintf's terminator, which resize then drops.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    lines.push_back(text);
    return 0;
}

void FakeConsole::GetInputLine(char* dest, uint32_t size) {
    if (size == 0) return;
    // Copies at most size - 1 characters and terminates them: "hello" into size 3 gives "he"; size
    // 0 writes nothing.
    const std::string copy = inputLine.substr(0, size - 1);
    copy.copy(dest, copy.size());
    dest[copy.size()] = '\0';
}

void FakeConsole::SetInputLine(const char* text) { inputLine = text; }

void FakeConsole::CompleteArgument(const char* text) { completions.emplace_back(text); }

void FakeConsole::ClearInputLine() {
    inputLine.clear();
    cursor = 0;
}
