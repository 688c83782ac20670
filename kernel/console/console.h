// The console object: everything printed, kept in a text ring, and the input
// line with its history. Printing formats a text and writes it into the ring.
#ifndef QUORVEL_CONSOLE_H
#define QUORVEL_CONSOLE_H

#include <cstdint>
#include <string>

#include "kernel/console/console_input.h"
#include "kernel/console/console_text.h"
#include "quorvel/iconsole.h"

class CConsole final : public IConsole {
public:
    static constexpr uint32_t kInputSlotCount = ConsoleInput::kSlotCount;
    static constexpr uint32_t kInputSlotSize = ConsoleInput::kSlotSize;
    static constexpr uint32_t kMaxInputLength = ConsoleInput::kMaxLength;
    // Texts this long or longer are refused by PrintV.
    static constexpr uint32_t kMaxPrintLength = 0x1FFFE;
    // Texts shorter than this are printed without a heap allocation.
    static constexpr uint32_t kShortPrintLength = 512;

    // Throws KernelError "Unable to create console object!" when memory runs out.
    static CConsole* Create();

    // --- IConsole ---
    int32_t Print(const char* format, ...) override QUORVEL_PRINTF_LIKE(2, 3);
    int32_t PrintV(const char* format, va_list args) override;
    void GetInputLine(char* dest, uint32_t size) override { input.Get(dest, size); }
    void SetInputLine(const char* text) override { input.Set(text); }
    void CompleteArgument(const char* text) override { input.CompleteArgument(text); }
    void ClearInputLine() override { input.Clear(); }
    uint32_t GetCursorPos() override { return input.cursor; }
    void SetCursorPos(uint32_t position) override { input.SetCursorPos(position); }

    // --- inside the kernel ---
    // The ring's re-wrap and dump, saying in the ring what went wrong.
    void RewrapBuffer(uint32_t newWidth);
    void DumpToFile(const char* path);

    // The colour (ARGB) the renderer draws a cell's colour code in.
    static uint32_t ColourOfCode(uint8_t code);

    ConsoleText ring;
    ConsoleInput input{ring.lineWidth};
    bool open = false;
    // The cursor's blink, which the renderer keeps in step with the clock.
    uint32_t lastBlinkTick = 0;
    bool cursorShown = false;

private:
    CConsole() = default;
    // PrintV of any format but plain text; out of line so that plain text
    // never sets up the formatting buffer.
    [[gnu::noinline]] int32_t PrintFormatted(const char* format, va_list args);
    // PrintFormatted's second half: shortText when the text of that length fits it,
    // else the text formatted anew into a buffer of its own.
    int32_t WriteFormatted(const char* shortText, uint32_t length, const char* format, va_list args);
    // PrintV of "%s" with text: the same result without formatting.
    int32_t WriteVerbatim(const char* text);
};

#endif
