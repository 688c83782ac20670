// The names keys are bound by. Only the keys listed here can be bound: Ctrl,
// Alt and the Windows keys have no name, since Ctrl and Alt act as modifiers.
#ifndef QUORVEL_KEY_NAMES_H
#define QUORVEL_KEY_NAMES_H

#include <cstddef>
#include <cstdint>
#include <optional>

struct KeyName {
    const char* name;
    uint32_t scanCode;  // DirectInput keyboard key code
};

constexpr size_t kKeyNameCount = 95;

// Every name and every code appears once.
extern const KeyName KeyNameTable[kKeyNameCount];

// The scan code named by name, compared without regard to ASCII case;
// nothing for an unknown name or null.
std::optional<uint32_t> FindScanCode(const char* name);

// The first name the table gives scanCode; null for a key without one.
const char* KeyNameOf(uint32_t scanCode);

#endif
