// Where the input object reads the keyboard from: DirectInput 8 in the game,
// a scripted source in the shell and the tests. The steps keep DirectInput's
// shapes and results (negative for a failure), so the adapter only forwards
// and the order of the calls, and what a failure means, stay with the
// input object.
#ifndef QUORVEL_KEYBOARD_DEVICE_H
#define QUORVEL_KEYBOARD_DEVICE_H

#include <cstdint>

class IKeyboardDevice {
public:
    static constexpr uint32_t kKeyCount = 256;

    // The set-up, one call each, in this order: DirectInput8Create,
    // CreateDevice(GUID_SysKeyboard), SetDataFormat(c_dfDIKeyboard),
    // SetCooperativeLevel(foreground window, non-exclusive | background).
    virtual int32_t CreateDirectInput() = 0;
    virtual int32_t CreateKeyboard() = 0;
    virtual int32_t SetKeyboardDataFormat() = 0;
    virtual int32_t SetCooperativeLevel() = 0;

    // Only once the keyboard was created.
    virtual int32_t Acquire() = 0;
    virtual int32_t Unacquire() = 0;
    virtual bool HasKeyboard() const = 0;

    // Fills keys with the state of every key code, bit 7 set while the key is
    // down. False when the state cannot be read (device lost, not acquired,
    // not opened); keys then holds nothing to go by.
    virtual bool GetDeviceState(uint8_t keys[kKeyCount]) = 0;

    // Each releases what the set-up made, if it did; the keyboard goes first.
    virtual void ReleaseKeyboard() = 0;
    virtual void ReleaseDirectInput() = 0;

protected:
    ~IKeyboardDevice() = default;
};

#endif
