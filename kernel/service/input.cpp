#include "kernel/service/input.h"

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
    buffered = keyboard.SetBufferSize() >= 0;
}

void CInput::Acquire() {
    if (!keyboard.HasKeyboard()) return;
    if (keyboard.Acquire() < 0) throw KernelError{"Unable to acquire device!"};
    // What changed while the keyboard was not acquired never reached its buffer.
    stateNeeded = true;
}

void CInput::Unacquire() {
    if (keyboard.HasKeyboard()) keyboard.Unacquire();
}

void CInput::Poll() {
    if (buffered) return PollEvents();
    if (!keyboard.GameHasFocus()) return ReleaseHeldKeys();
    if (DispatchStateChanges()) RepeatHeldKeys();
}

void CInput::PollEvents() {
    KeyboardEvent events[IKeyboardDevice::kEventBufferSize];
    uint32_t count = 0;
    const IKeyboardDevice::EventRead read = keyboard.ReadEvents(events, count);
    // Whose the keyboard is matters only with something to hand on or let
    // go of. Under Wine the question is a round trip to its server, and most
    // frames of a game have nothing of the kind.
    if (read == IKeyboardDevice::EventRead::kRead && count == 0 && heldCount == 0 && !stateNeeded) return;
    // Typed into another program: never the game's, not even later.
    if (!keyboard.GameHasFocus()) return ReleaseHeldKeys();
    if (read == IKeyboardDevice::EventRead::kFailed) return;
    if (read == IKeyboardDevice::EventRead::kOverflowed) stateNeeded = true;
    if (stateNeeded) {
        if (DispatchStateChanges()) RepeatHeldKeys();
        return;
    }
    for (uint32_t i = 0; i < count && i < IKeyboardDevice::kEventBufferSize; ++i) {
        const KeyboardEvent& event = events[i];
        if (event.key >= kKeyCount) continue;
        if (event.down) Press(event.key);
        else Release(event.key);
    }
    RepeatHeldKeys();
}

bool CInput::DispatchStateChanges() {
    uint8_t state[kKeyCount];
    if (!keyboard.GetDeviceState(state)) return false;
    stateNeeded = false;
    for (uint32_t key = 0; key < kKeyCount; ++key) {
        if ((state[key] & 0x80) != 0) Press(key);
        else Release(key);
    }
    return true;
}

void CInput::RepeatHeldKeys() {
    if (heldCount == 0) return;
    const uint32_t now = clock.Now();
    for (uint32_t key = 0; key < kKeyCount; ++key) {
        // Modulo 2^32, so the counter wrapping during a hold changes nothing.
        // The press time stays: once past the delay, every poll repeats.
        if (!keys[key].held || now - keys[key].pressTime <= kRepeatDelay) continue;
        if (activeHandler != nullptr) activeHandler->OnKeyDown(key);
    }
}

void CInput::ReleaseHeldKeys() {
    for (uint32_t key = 0; key < kKeyCount && heldCount != 0; ++key) Release(key);
}

// A key already down going down, or one already up going up, tells nothing:
// the state fallback passes every key that did not change through here.
void CInput::Press(uint32_t key) {
    KeyState& entry = keys[key];
    if (entry.held) return;
    entry = {clock.Now(), true};
    ++heldCount;
    if (activeHandler != nullptr) activeHandler->OnKeyDown(key);
}

void CInput::Release(uint32_t key) {
    KeyState& entry = keys[key];
    if (!entry.held) return;
    entry.held = false;
    --heldCount;
    if (activeHandler != nullptr) activeHandler->OnKeyUp(key);
}
