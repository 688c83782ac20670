// Where the input object reads the keyboard from: DirectInput 8 in the game,
// a scripted source in the shell and the tests. The steps keep DirectInput's
// shapes and results (negative for a failure), so the adapter only forwards
// and the order of the calls, and what a failure means, stay with the
// input object.
//
// The keyboard keeps every change of a key in a buffer, so a frame that comes
// late still learns what happened since the last one, in order. Its state of all keys is there too, for when the
// buffer cannot be trusted.
#ifndef QUORVEL_KEYBOARD_DEVICE_H
#define QUORVEL_KEYBOARD_DEVICE_H

#include <cstdint>

// One change of a key, as the keyboard buffered it.
struct KeyboardEvent {
    uint32_t key;
    bool down;
    // The keyboard's stamp, in milliseconds. It need not agree with the
    // kernel's clock (under Wine it is taken when the game's thread handles
    // the key), so nothing compares the two.
    uint32_t time;
};

class IKeyboardDevice {
public:
    static constexpr uint32_t kKeyCount = 256;
    // Changes the keyboard keeps between two reads; one read takes them all.
    static constexpr uint32_t kEventBufferSize = 128;

    enum class EventRead {
        kRead,
        // The buffer was full and changes were lost: what was read is not the
        // whole story.
        kOverflowed,
        // Nothing could be read (device lost, not acquired, no buffer).
        kFailed,
    };

    // The set-up, one call each, in this order: DirectInput8Create,
    // CreateDevice(GUID_SysKeyboard), SetDataFormat(c_dfDIKeyboard),
    // SetCooperativeLevel(foreground window, non-exclusive | background),
    // SetProperty(DIPROP_BUFFERSIZE, kEventBufferSize).
    virtual int32_t CreateDirectInput() = 0;
    virtual int32_t CreateKeyboard() = 0;
    virtual int32_t SetKeyboardDataFormat() = 0;
    virtual int32_t SetCooperativeLevel() = 0;
    virtual int32_t SetBufferSize() = 0;

    // Only once the keyboard was created.
    virtual int32_t Acquire() = 0;
    virtual int32_t Unacquire() = 0;
    virtual bool HasKeyboard() const = 0;

    // Takes every change buffered since the last read, oldest first, into
    // events and says how many in count; the buffer is empty afterwards.
    virtual EventRead ReadEvents(KeyboardEvent events[kEventBufferSize], uint32_t& count) = 0;

    // Fills keys with the state of every key code, bit 7 set while the key is
    // down. False when the state cannot be read (device lost, not acquired,
    // not opened); keys then holds nothing to go by.
    virtual bool GetDeviceState(uint8_t keys[kKeyCount]) = 0;

    // True while the game's window is the foreground window. The keyboard is
    // read in the background, so it also sees what is typed into other
    // programs.
    virtual bool GameHasFocus() = 0;

    // Each releases what the set-up made, if it did; the keyboard goes first.
    virtual void ReleaseKeyboard() = 0;
    virtual void ReleaseDirectInput() = 0;

protected:
    ~IKeyboardDevice() = default;
};

#endif
