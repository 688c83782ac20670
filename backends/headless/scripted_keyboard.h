// A keyboard whose keys the program presses and releases: the headless
// shell types through it. Like DirectInput's, it buffers every change while
// it is acquired, stamped with the time of the clock it was given (or at an
// offset from it), and can be read only while acquired. Tests can also make
// a set-up step or the next read fail, take the focus from the game's
// window, and read which calls it had.
#ifndef QUORVEL_SCRIPTED_KEYBOARD_H
#define QUORVEL_SCRIPTED_KEYBOARD_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/keyboard_device.h"
#include "platform/tick_count.h"

namespace backends {

class ScriptedKeyboard final : public IKeyboardDevice {
public:
    // clock must outlive the keyboard.
    explicit ScriptedKeyboard(platform::ITickCount& clock) : clock(clock) {}

    // Down (or up) from now on. A change beyond the buffer's size is lost,
    // and the next read of the buffer says so.
    void Press(uint32_t key) { Change(key, true); }
    void Release(uint32_t key) { Change(key, false); }
    // The next read fails, and a failed state read fills the buffer with
    // every key down, so a reader that uses it anyway is caught.
    void FailNextRead() { failNext = true; }

    int32_t CreateDirectInput() override { return Step("CreateDirectInput", &directInput); }
    int32_t CreateKeyboard() override { return Step("CreateKeyboard", &keyboard); }
    int32_t SetKeyboardDataFormat() override { return Step("SetKeyboardDataFormat"); }
    int32_t SetCooperativeLevel() override { return Step("SetCooperativeLevel"); }
    int32_t SetBufferSize() override { return Step("SetBufferSize"); }
    int32_t Acquire() override { return Step("Acquire", &acquired); }
    int32_t Unacquire() override;
    bool HasKeyboard() const override { return keyboard; }
    EventRead ReadEvents(KeyboardEvent events[kEventBufferSize], uint32_t& count) override;
    bool GetDeviceState(uint8_t keys[kKeyCount]) override;
    bool GameHasFocus() override {
        ++focusQuestions;
        return focused;
    }
    void ReleaseKeyboard() override;
    void ReleaseDirectInput() override;

    // Every call but the reads and the focus, in order; the name of a call
    // to fail.
    std::vector<std::string> calls;
    std::string failing;
    bool acquired = false;
    // The game's window is the foreground window.
    bool focused = true;
    // How often GameHasFocus was asked.
    uint32_t focusQuestions = 0;
    // Added to every stamp, modulo 2^32: stamps from a clock of their own.
    uint32_t stampOffset = 0;

private:
    // Records the call; on success sets made, when there is one.
    int32_t Step(const char* name, bool* made = nullptr);
    void Change(uint32_t key, bool toDown);
    // False when the read fails: not acquired, or told to.
    bool Readable();

    platform::ITickCount& clock;
    std::array<bool, kKeyCount> down{};
    std::vector<KeyboardEvent> buffer;
    bool overflowed = false;
    bool failNext = false;
    bool directInput = false;
    bool keyboard = false;
};

}  // namespace backends

#endif
