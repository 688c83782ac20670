// The input object: samples the keyboard once per frame and turns what
// changed into key events for the active key handler.
//
// Only states are sampled, so a key pressed and released between two polls
// gives no event. A key that stays down is repeated: one further OnKeyDown on
// every poll more than kRepeatDelay ms after it went down, for every key
// alike. The active handler is read afresh for every event, so a handler that
// passes control on (the console toggle) does so from the next event on, also
// within the same poll.
#ifndef QUORVEL_INPUT_H
#define QUORVEL_INPUT_H

#include <cstdint>

#include "kernel/key_handler.h"
#include "kernel/keyboard_device.h"
#include "platform/tick_count.h"

class CInput {
public:
    static constexpr uint32_t kKeyCount = IKeyboardDevice::kKeyCount;
    static constexpr uint32_t kRepeatDelay = 200;  // milliseconds

    // Throws KernelError "Unable to create input object!" when memory runs
    // out. Starts with no key held and no active handler; keyboard and clock
    // must outlive the object.
    static CInput* Create(IKeyboardDevice& keyboard, platform::ITickCount& clock);
    // Releases the keyboard, then the DirectInput object.
    ~CInput();
    CInput(const CInput&) = delete;
    CInput& operator=(const CInput&) = delete;

    // The DirectInput set-up, not acquired yet. Throws KernelError with the
    // step's message when a step fails; what was made is released by the
    // destructor.
    void OpenKeyboard();
    // Around every device reset. Acquire throws KernelError "Unable to
    // acquire device!"; both do nothing without a keyboard.
    void Acquire();
    void Unacquire();

    // Reads the keyboard and dispatches, in ascending key-code order. A failed
    // read is silent: no events, and the key table stays as it was, so a key
    // released meanwhile gets its OnKeyUp from the next successful read.
    // Allocates nothing.
    void Poll();

    // The handler that gets the events; none until start-up sets one.
    void SetActiveHandler(IKeyHandler* handler) { activeHandler = handler; }
    IKeyHandler* ActiveHandler() const { return activeHandler; }

private:
    struct KeyState {
        uint32_t pressTime;  // clock reading when the key went down
        bool held;           // down as far as events are concerned
    };

    CInput(IKeyboardDevice& keyboard, platform::ITickCount& clock) : keyboard(keyboard), clock(clock) {}
    void Dispatch(uint32_t key, bool down);

    IKeyboardDevice& keyboard;
    platform::ITickCount& clock;
    KeyState keys[kKeyCount] = {};
    // How many of keys are held: none lets a poll look only at keys down.
    uint32_t heldCount = 0;
    IKeyHandler* activeHandler = nullptr;
};

#endif
