// The input object: reads the keyboard once per frame and hands every key
// that went down or up to the active key handler.
//
// The keyboard's buffer keeps every change in order, so a key pressed and
// released between two frames gives both events, and a late frame loses
// nothing. A key that is still down after a frame's changes is repeated: one
// further OnKeyDown on every poll more than kRepeatDelay ms after the poll
// that saw it go down, for every key alike. The delay is measured on the
// kernel's clock alone, never from the time stamps the keyboard gives its
// changes: under Wine a stamp is taken when the game's message loop hands
// Wine the key, which can be a whole frame's drawing before the poll, so a
// press shorter than the delay would look longer. Measured from the polls,
// a key is repeated only when two polls more than the delay apart both saw
// it down, which a shorter press never is, however the frames come (unless
// its release reaches the buffer late).
//
// When the buffer cannot be trusted (it overflowed, or the keyboard was
// acquired again and missed what happened meanwhile) the frame compares the
// state of every key with the keys held instead, in ascending key-code
// order, as it does for a keyboard without a buffer.
//
// Keys count only while the game's window has the focus: the poll that finds
// it gone releases every held key, so a bound +command is not left running,
// and what is typed into other programs is thrown away.
//
// The active handler is read afresh for every event, so a handler that
// passes control on (the console toggle) does so from the next event on,
// also within the same poll.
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
    // destructor. A keyboard that takes no buffer is read by its state.
    void OpenKeyboard();
    // Around every device reset. Acquire throws KernelError "Unable to
    // acquire device!"; both do nothing without a keyboard.
    void Acquire();
    void Unacquire();

    // Reads the keyboard and dispatches. A failed read is silent: no events,
    // and the key table stays as it was, so a key released meanwhile gets its
    // OnKeyUp from the next successful read. Allocates nothing.
    void Poll();

    // The handler that gets the events; none until start-up sets one.
    void SetActiveHandler(IKeyHandler* handler) { activeHandler = handler; }
    IKeyHandler* ActiveHandler() const { return activeHandler; }

private:
    struct KeyState {
        uint32_t pressTime;  // the clock at the poll that saw the key go down
        bool held;           // down as far as events are concerned
    };

    CInput(IKeyboardDevice& keyboard, platform::ITickCount& clock) : keyboard(keyboard), clock(clock) {}
    void PollEvents();
    // False when the keyboard could not be read.
    bool DispatchStateChanges();
    void RepeatHeldKeys();
    void ReleaseHeldKeys();
    void Press(uint32_t key);
    void Release(uint32_t key);

    IKeyboardDevice& keyboard;
    platform::ITickCount& clock;
    KeyState keys[kKeyCount] = {};
    uint32_t heldCount = 0;
    bool buffered = false;
    // The buffer missed changes: the next successful poll goes by the state.
    bool stateNeeded = false;
    IKeyHandler* activeHandler = nullptr;
};

#endif
