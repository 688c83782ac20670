// Drives the system keyboard through DirectInput 8 in set-up steps that each return their HRESULT:
// CreateDirectInput, CreateKeyboard, the data format, the cooperative level and the buffer size,
// then Acquire. Each frame, ReadEvents drains the buffered key changes and GetDeviceState reads
// the whole key table. GameHasFocus compares the foreground window with the top-level window
// remembered in gameWindow. The version is defined before dinput.h so that the header declares the
// version 8 interfaces.
#define DIRECTINPUT_VERSION 0x0800
#include "backends/win32/dinput_keyboard.h"

#include <windows.h>
#include <dinput.h>

namespace backends {

namespace {


// True only for a live window of this process: GetWindowThreadProcessId returns 0 for a handle
// that is not a window, and a null window never matches.
bool BelongsToThisProcess(HWND window) {
    DWORD process = 0;
    return window != nullptr && GetWindowThreadProcessId(window, &process) != 0 && process == GetCurrentProcessId();
}

// The game's own window in front, null while another program's is.
HWND OwnForegroundWindow() {
    HWND window = GetForegroundWindow();
    return BelongsToThisProcess(window) ? window : nullptr;
}

// EnumThreadWindows callback: it stores the window it is given and returns FALSE, which stops the
// enumeration at the first window.
BOOL CALLBACK KeepFirstTopLevel(HWND window, LPARAM found) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// A top-level window of the thread that presents, for a device made without
// a focus window while another program was in front.
HWND ThisThreadsWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &KeepFirstTopLevel, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

// Keys count for the game's whole window, whichever child of it the device
// names: the foreground window is always a top-level one. Looked up once:
// every call into the window system crosses to the Wine server, each frame.
void DirectInputKeyboard::SetGameWindow(void* window) {
    gameWindow = window != nullptr ? GetAncestor(static_cast<HWND>(window), GA_ROOT) : nullptr;
}

DirectInputKeyboard::~DirectInputKeyboard() {
    ReleaseKeyboard();
    ReleaseDirectInput();
}

int32_t DirectInputKeyboard::CreateDirectInput() {
    ReleaseDirectInput();
    void* made = nullptr;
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
    HWND own = OwnForegroundWindow();
    HWND window = gameWindow != nullptr ? static_cast<HWND>(gameWindow) : own != nullptr ? own : ThisThreadsWindow();
    const HRESULT result = keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    // When no game window was given, the window used here becomes the one GameHasFocus compares
    // against.
    if (SUCCEEDED(result) && gameWindow == nullptr) gameWindow = window;
    return result;
}

int32_t DirectInputKeyboard::SetBufferSize() {
    if (keyboard == nullptr) return DIERR_NOTINITIALIZED;
    DIPROPDWORD size{};
    size.diph.dwSize = sizeof size;
    size.diph.dwHeaderSize = sizeof size.diph;
    // DIPH_DEVICE with dwObj left at zero applies the property to the whole device, not to one
    // key. DirectInput takes a buffer size only while the device is not acquired, so this step
    // comes before Acquire.
    size.diph.dwHow = DIPH_DEVICE;
    size.dwData = kEventBufferSize;
    return keyboard->SetProperty(DIPROP_BUFFERSIZE, &size.diph);
}

int32_t DirectInputKeyboard::Acquire() { return keyboard != nullptr ? keyboard->Acquire() : DIERR_NOTINITIALIZED; }

int32_t DirectInputKeyboard::Unacquire() {
    return keyboard != nullptr ? keyboard->Unacquire() : DIERR_NOTINITIALIZED;
}

IKeyboardDevice::EventRead DirectInputKeyboard::ReadEvents(KeyboardEvent events[kEventBufferSize], uint32_t& count) {
    count = 0;
    if (keyboard == nullptr) return EventRead::kFailed;
    DIDEVICEOBJECTDATA data[kEventBufferSize];
    DWORD read = kEventBufferSize;
    // Flags 0 removes the returned items from the device's buffer, and read comes back as the
    // number of items filled.
    const HRESULT result = keyboard->GetDeviceData(sizeof data[0], data, &read, 0);
    if (FAILED(result)) return EventRead::kFailed;
    for (DWORD i = 0; i < read && i < kEventBufferSize; ++i)
        events[count++] = {data[i].dwOfs, (data[i].dwData & 0x80) != 0, data[i].dwTimeStamp};
    // DI_BUFFEROVERFLOW is a success code: the events read are valid, but older ones were lost, so
    // they are returned flagged kOverflowed.
    return result == DI_BUFFEROVERFLOW ? EventRead::kOverflowed : EventRead::kRead;
}

bool DirectInputKeyboard::GetDeviceState(uint8_t keys[kKeyCount]) {
    return keyboard != nullptr && keys != nullptr && SUCCEEDED(keyboard->GetDeviceState(kKeyCount, keys));
}

bool DirectInputKeyboard::GameHasFocus() {
    return gameWindow != nullptr && GetForegroundWindow() == static_cast<HWND>(gameWindow);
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

}  // namespace backends
