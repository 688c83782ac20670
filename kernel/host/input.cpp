#include "kernel/host/input.h"

#include <new>

#include "kernel/kernel_error.h"

CInput* CInput::Create(IKeyboardState& keyboard, platform::ITickCount& clock) {
    return CreatedOrThrow(new (std::nothrow) CInput(keyboard, clock), "Unable to create input object!");
}

void CInput::Poll() {
    uint8_t state[kKeyCount];
    if (!keyboard.GetDeviceState(state)) return;
    for (uint32_t key = 0; key < kKeyCount; ++key) Dispatch(key, (state[key] & 0x80) != 0);
}

void CInput::Dispatch(uint32_t key, bool down) {
    KeyState& entry = keys[key];
    IKeyHandler* handler = activeHandler;
    if (!down) {
        if (!entry.held) return;
        entry.held = false;
        if (handler != nullptr) handler->OnKeyUp(key);
        return;
    }
    const uint32_t now = clock.Now();
    if (!entry.held) {
        entry.held = true;
        entry.pressTime = now;
    } else {
        // Modulo 2^32, so the counter wrapping during a hold changes nothing.
        // The press time stays: once past the delay, every poll repeats.
        const uint32_t heldFor = now - entry.pressTime;
        if (heldFor <= kRepeatDelay) return;
    }
    if (handler != nullptr) handler->OnKeyDown(key);
}
