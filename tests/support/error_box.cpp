/*
 * Polls every 50 ms for this process's error box by its title, reads the message from the box's
 * static control, and closes the box with WM_CLOSE, polling up to 100 times for it to go.
 */
#include "tests/support/error_box.h"

namespace {

constexpr DWORD kPollMs = 50;
// A message box's text is its static control 0xFFFF.
constexpr int kTextControl = 0xFFFF;

HWND FindErrorBox() {
    HWND box = FindWindowA(nullptr, "Veltrane Error");
    DWORD process = 0;
    if (box != nullptr) GetWindowThreadProcessId(box, &process);
    // FindWindowA also finds other processes' windows, so those are turned away; with no box
    // found, either branch gives null.
    return process == GetCurrentProcessId() ? box : nullptr;
}

}  // namespace

HWND WaitForErrorBox(DWORD milliseconds) {
    for (DWORD waited = 0;; waited += kPollMs) {
        if (HWND box = FindErrorBox()) return box;
        // With 120 ms it looks at about 0, 50, 100 and 150 ms before giving up; with 0 it looks
        // once and never sleeps.
        if (waited >= milliseconds) return nullptr;
        Sleep(kPollMs);
    }
}

std::string ErrorBoxText(HWND box) {
    char text[512] = {};
    GetDlgItemTextA(box, kTextControl, text, sizeof text);
    return text;
}

bool CloseErrorBox(HWND box) {
    PostMessageA(box, WM_CLOSE, 0, 0);
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!IsWindow(box)) return true;
        Sleep(kPollMs);
    }
    return false;
}
