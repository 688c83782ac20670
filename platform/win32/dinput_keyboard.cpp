// Wraps a DirectInput 8 keyboard. CreateDirectInput makes the DirectInput object from the stored
// module handle, and CreateKeyboard makes the system keyboard device from it. The data format,
// cooperative level and Acquire follow before GetDeviceState reads kKeyCount key bytes. Each step
// returns the DirectInput result, or DIERR_NOTINITIALIZED when the object it needs is missing.
// Creating again releases the previous object first, and the destructor releases the keyboard
// before DirectInput.
#define DIRECTINPUT_VERSION 0x0800
#include "platform/win32/dinput_keyboard.h"

#include <windows.h>
#include <dinput.h>

namespace platform {

DirectInputKeyboard::~DirectInputKeyboard() {
    ReleaseKeyboard();
    ReleaseDirectInput();
}

int32_t DirectInputKeyboard::CreateDirectInput() {
    ReleaseDirectInput();
    void* made = nullptr;
    // The ANSI interface is requested, so the pointer is taken as an IDirectInput8A; on failure
    // directInput stays null from the release above.
    const HRESULT result = DirectInput8Create(static_cast<HINSTANCE>(module), DIRECTINPUT_VERSION, IID_IDirectInput8A, &made, nullptr);
    if (SUCCEEDED(result)) directInput = static_cast<IDirectInput8A*>(made);
    return result;
}

int32_t DirectInputKeyboard::CreateKeyboard() {
    if (directInput == nullptr) return DIERR_NOTINITIALIZED;
    ReleaseKeyboard();
    IDirectInputDevice8A* made = nullptr;
    const HRESULT result = directInput->CreateDevice(GUID_SysKeyboard, &made, nullptr);
    if (SUCCEEDED(result)) keyboard = made;
    return result;
}

int32_t DirectInputKeyboard::SetKeyboardDataFormat() {
    return keyboard != nullptr ? keyboard->SetDataFormat(&c_dfDIKeyboard) : DIERR_NOTINITIALIZED;
}

int32_t DirectInputKeyboard::SetCooperativeLevel() {
    if (keyboard == nullptr) return DIERR_NOTINITIALIZED;
    // The window is whichever is in the foreground at call time; background, nonexclusive access
    // keeps reading keys after focus moves, without taking the keyboard from other programs.
    return keyboard->SetCooperativeLevel(GetForegroundWindow(), DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
}

int32_t DirectInputKeyboard::Acquire() { return keyboard != nullptr ? keyboard->Acquire() : DIERR_NOTINITIALIZED; }

int32_t DirectInputKeyboard::Unacquire() {
    return keyboard != nullptr ? keyboard->Unacquire() : DIERR_NOTINITIALIZED;
}

bool DirectInputKeyboard::GetDeviceState(uint8_t keys[kKeyCount]) {
    // False when the device or buffer is missing or the read itself fails.
    return keyboard != nullptr && keys != nullptr && SUCCEEDED(keyboard->GetDeviceState(kKeyCount, keys));
}

void DirectInputKeyboard::ReleaseKeyboard() {
    if (keyboard == nullptr) return;
    keyboard->Release();
    keyboard = nullptr;
}

void DirectInputKeyboard::ReleaseDirectInput() {
    if (directInput == nullptr) return;
    directInput->Release();
    directInput = nullptr;
}

}  // namespace platform
