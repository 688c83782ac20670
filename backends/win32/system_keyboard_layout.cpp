#include "backends/win32/system_keyboard_layout.h"

#include <windows.h>

namespace backends {

namespace {

constexpr BYTE kDown = 0x80;

// Keyboard key codes are scan codes, with 0x80 for the keys that come with
// the 0xE0 prefix.
unsigned ScanCodeOf(uint32_t key) { return (key & 0x7F) | ((key & 0x80) != 0 ? 0xE000u : 0u); }

// ToUnicodeEx with only these modifiers down, Caps Lock as the system has it.
int Translate(unsigned virtualKey, unsigned scanCode, const HeldModifiers& held, HKL layout, wchar_t (&text)[8]) {
    BYTE state[256] = {};
    const bool ctrl = held.ctrl || held.altGr, alt = held.alt || held.altGr;
    if (held.shift) state[VK_SHIFT] = state[VK_LSHIFT] = kDown;
    if (ctrl) state[VK_CONTROL] = state[VK_LCONTROL] = kDown;
    if (alt) state[VK_MENU] = kDown;
    if (held.alt) state[VK_LMENU] = kDown;
    if (held.altGr) state[VK_RMENU] = kDown;
    state[VK_CAPITAL] = static_cast<BYTE>(GetKeyState(VK_CAPITAL) & 1);
    return ToUnicodeEx(virtualKey, scanCode, state, text, 8, 0, layout);
}

// Takes a dead key's accent out of the system's state again: a space
// composes with it, and a few tries end even a chain of dead keys.
void ClearDeadKey(HKL layout) {
    wchar_t text[8];
    const unsigned space = MapVirtualKeyExW(VK_SPACE, MAPVK_VK_TO_VSC, layout);
    for (int tries = 0; tries < 4; ++tries)
        if (Translate(VK_SPACE, space, HeldModifiers{}, layout, text) >= 0) return;
}

std::string Utf8Of(const wchar_t* text, int length) {
    if (length <= 0) return "";
    char utf8[32];
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, utf8, sizeof utf8, nullptr, nullptr);
    return size > 0 ? std::string(utf8, static_cast<size_t>(size)) : "";
}

}  // namespace

std::string SystemKeyboardLayout::Characters(uint32_t key, const HeldModifiers& held) {
    const DWORD thread = gameWindow != nullptr ? GetWindowThreadProcessId(static_cast<HWND>(gameWindow), nullptr) : 0;
    const HKL layout = GetKeyboardLayout(thread);
    const Stroke stroke{MapVirtualKeyExW(ScanCodeOf(key), MAPVK_VSC_TO_VK_EX, layout), ScanCodeOf(key), held};
    if (stroke.virtualKey == 0) return "";
    wchar_t text[8];
    if (deadPending) Translate(dead.virtualKey, dead.scanCode, dead.held, layout, text);
    const int length = Translate(stroke.virtualKey, stroke.scanCode, stroke.held, layout, text);
    if (length < 0) {
        // Another dead key after one: the new accent waits instead.
        ClearDeadKey(layout);
        deadPending = true;
        dead = stroke;
        return "";
    }
    deadPending = false;
    return Utf8Of(text, length);
}

}  // namespace backends
