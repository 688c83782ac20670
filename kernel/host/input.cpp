#include "kernel/host/input.h"

#include <cstring>
#include <new>

#include "kernel/kernel_error.h"

CInput* CInput::Create(IKeyboardDevice& keyboard, platform::ITickCount& clock) {
    return CreatedOrThrow(new (std::nothrow) CInput(keyboard, clock), "Unable to create input object!");
}

CInput::~CInput() {
    keyboard.ReleaseKeyboard();
    keyboard.ReleaseDirectInput();
}

void CInput::OpenKeyboard() {
    if (keyboard.CreateDirectInput() < 0) throw KernelError{"Failed to create DirectInput8 object!"};
    if (keyboard.CreateKeyboard() < 0) throw KernelError{"Failed to create keyboard device!"};
    if (keyboard.SetKeyboardDataFormat() < 0) throw KernelError{"Unable to set dataformat!"};
    if (keyboard.SetCooperativeLevel() < 0) throw KernelError{"Unable to set cooperative level!"};
}

void CInput::Acquire() {
    if (keyboard.HasKeyboard() && keyboard.Acquire() < 0) throw KernelError{"Unable to acquire device!"};
}

void CInput::Unacquire() {
    if (keyboard.HasKeyboard()) keyboard.Unacquire();
}

void CInput::Poll() {
    uint8_t state[kKeyCount];
    if (!keyboard.GetDeviceState(state)) return;
    if (heldCount != 0) {
        for (uint32_t key = 0; key < kKeyCount; ++key) Dispatch(key, (state[key] & 0x80) != 0);
        return;
    }
    // With no key held, a key that is up has nothing to report, and most
    // frames no key is down: eight keys are passed over at a time.
    static_assert(kKeyCount % 8 == 0, "whole blocks of eight keys");
    for (uint32_t block = 0; block < kKeyCount; block += 8) {
        uint64_t eight = 0;
        std::memcpy(&eight, state + block, sizeof eight);
        if ((eight & 0x8080808080808080ull) == 0) continue;
        for (uint32_t key = block; key < block + 8; ++key)
            if ((state[key] & 0x80) != 0) Dispatch(key, true);
    }
}

void CInput::Dispatch(uint32_t key, bool down) {
    KeyState& entry = keys[key];
    IKeyHandler* handler = activeHandler;
    if (!down) {
        if (!entry.held) return;
        entry.held = false;
        --heldCount;
        if (handler != nullptr) handler->OnKeyUp(key);
        return;
    }
    const uint32_t now = clock.Now();
    if (!entry.held) {
        entry.held = true;
        ++heldCount;
        entry.pressTime = now;
    } else {
        // Modulo 2^32, so the counter wrapping during a hold changes nothing.
        // The press time stays: once past the delay, every poll repeats.
        const uint32_t heldFor = now - entry.pressTime;
        if (heldFor <= kRepeatDelay) return;
    }
    if (handler != nullptr) handler->OnKeyDown(key);
}
