/*
 * Records set-up calls by name and fails the one named in failing. It tracks which keys are down
 * and, while acquired, queues each change up to kEventBufferSize; past that, the next buffer read
 * reports the overflow.
 */
#include "backends/headless/scripted_keyboard.h"

namespace backends {

int32_t ScriptedKeyboard::Step(const char* name, bool* made) {
    calls.emplace_back(name);
    if (failing == name) return -1;
    if (made != nullptr) *made = true;
    return 0;
}

int32_t ScriptedKeyboard::Unacquire() {
    calls.emplace_back("Unacquire");
    acquired = false;
    return 0;
}

void ScriptedKeyboard::Change(uint32_t key, bool toDown) {
    // at throws for a key at or past kKeyCount; a change to the state a key already has queues
    // nothing.
    if (down.at(key) == toDown) return;
    down[key] = toDown;
    if (!acquired) return;
    if (buffer.size() == kEventBufferSize) overflowed = true;
    else buffer.push_back({key, toDown, clock.Now() + stampOffset});
}

bool ScriptedKeyboard::Readable() {
    const bool fail = failNext;
    failNext = false;
    // failNext is spent by one read attempt, whether or not the keyboard is acquired.
    return acquired && !fail;
}

IKeyboardDevice::EventRead ScriptedKeyboard::ReadEvents(KeyboardEvent events[kEventBufferSize], uint32_t& count) {
    count = 0;
    if (!Readable()) return EventRead::kFailed;
    // The buffer never holds more than kEventBufferSize events, the size of events.
    for (const KeyboardEvent& event : buffer) events[count++] = event;
    buffer.clear();
    const bool lost = overflowed;
    overflowed = false;
    return lost ? EventRead::kOverflowed : EventRead::kRead;
}

bool ScriptedKeyboard::GetDeviceState(uint8_t keys[kKeyCount]) {
    const bool readable = Readable();
    for (uint32_t key = 0; key < kKeyCount; ++key) keys[key] = !readable || down[key] ? 0x80 : 0x00;
    return readable;
}

void ScriptedKeyboard::ReleaseKeyboard() {
    if (!keyboard) return;
    calls.emplace_back("ReleaseKeyboard");
    // Releasing the keyboard also unacquires it, without recording an Unacquire.
    keyboard = acquired = false;
}

void ScriptedKeyboard::ReleaseDirectInput() {
    if (!directInput) return;
    calls.emplace_back("ReleaseDirectInput");
    directInput = false;
}

}  // namespace backends
