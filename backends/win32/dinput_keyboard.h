// The system keyboard through DirectInput 8, shared with the game: non-
// exclusive, read in the background, its changes buffered.
//
// The game has the focus while its window is the foreground window: the
// top-level window of the one SetGameWindow names, else the game's own
// window in the foreground when the cooperative level was set (start-up
// runs inside one of the game's frames); never another program's.
//
// windows.h stays out of this header: its E_FAIL would collide with the
// portable code's stand-in for d3d8.h.
#ifndef QUORVEL_PLATFORM_DINPUT_KEYBOARD_H
#define QUORVEL_PLATFORM_DINPUT_KEYBOARD_H

#include "kernel/keyboard_device.h"

struct IDirectInput8A;
struct IDirectInputDevice8A;

namespace backends {

// Steps taken out of order fail with DIERR_NOTINITIALIZED; a step that
// makes an object again releases the one made before.
class DirectInputKeyboard final : public IKeyboardDevice {
public:
    // module: the kernel's HINSTANCE, as DirectInput8Create wants it.
    explicit DirectInputKeyboard(void* module) : module(module) {}
    ~DirectInputKeyboard();
    DirectInputKeyboard(const DirectInputKeyboard&) = delete;
    DirectInputKeyboard& operator=(const DirectInputKeyboard&) = delete;

    int32_t CreateDirectInput() override;
    int32_t CreateKeyboard() override;
    int32_t SetKeyboardDataFormat() override;
    // With the game's window, else its own window in the foreground, else
    // one of the calling thread's.
    int32_t SetCooperativeLevel() override;
    int32_t SetBufferSize() override;
    int32_t Acquire() override;
    int32_t Unacquire() override;
    bool HasKeyboard() const override { return keyboard != nullptr; }
    EventRead ReadEvents(KeyboardEvent events[kEventBufferSize], uint32_t& count) override;
    bool GetDeviceState(uint8_t keys[kKeyCount]) override;
    bool GameHasFocus() override;
    void ReleaseKeyboard() override;
    void ReleaseDirectInput() override;

    // The game's window (an HWND): the focus window of its device.
    void SetGameWindow(void* window);

    // The DirectInput object the set-up made, null before and after it.
    IDirectInput8A* DirectInput() const { return directInput; }

private:
    void* module;
    IDirectInput8A* directInput = nullptr;
    IDirectInputDevice8A* keyboard = nullptr;
    void* gameWindow = nullptr;  // top-level
};

}  // namespace backends

#endif
