// A keyboard whose keys the program presses and releases: the headless
// shell types through it, and tests can also make its next read fail.
#ifndef QUORVEL_SCRIPTED_KEYBOARD_H
#define QUORVEL_SCRIPTED_KEYBOARD_H

#include <array>
#include <cstdint>

#include "kernel/keyboard_state.h"

class ScriptedKeyboard final : public IKeyboardState {
public:
    // Down (or up) from the next read on.
    void Press(uint32_t key) { down.at(key) = true; }
    void Release(uint32_t key) { down.at(key) = false; }
    // The next read fails, and fills the buffer with every key down, so a
    // reader that uses it anyway is caught.
    void FailNextRead() { failNext = true; }

    bool GetDeviceState(uint8_t keys[kKeyCount]) override;

private:
    std::array<bool, kKeyCount> down{};
    bool failNext = false;
};

#endif
