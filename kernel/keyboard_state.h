// Where the input object reads the keyboard from: the DirectInput keyboard in
// the game, a scripted source in tests.
#ifndef QUORVEL_KEYBOARD_STATE_H
#define QUORVEL_KEYBOARD_STATE_H

#include <cstdint>

class IKeyboardState {
public:
    static constexpr uint32_t kKeyCount = 256;

    // Fills keys with the state of every key code, bit 7 set while the key is
    // down. False when the state cannot be read (device lost, not acquired,
    // not opened); keys then holds nothing to go by.
    virtual bool GetDeviceState(uint8_t keys[kKeyCount]) = 0;

protected:
    ~IKeyboardState() = default;
};

#endif
