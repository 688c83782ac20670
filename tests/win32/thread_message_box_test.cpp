#include "platform/win32/thread_message_box.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Message boxes are dialogs; their text is the static control 0xFFFF.
constexpr char kDialogClass[] = "#32770";
constexpr int kTextControl = 0xFFFF;

// This process's box, or null.
HWND FindBox() {
    HWND box = FindWindowA(kDialogClass, "Veltrane Error");
    DWORD process = 0;
    if (box != nullptr) GetWindowThreadProcessId(box, &process);
    return process == GetCurrentProcessId() ? box : nullptr;
}

// Waits a few seconds at most for the box to be there, or gone.
bool WaitForBox(bool shown) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if ((FindBox() != nullptr) == shown) return true;
        Sleep(50);
    }
    return false;
}

// Show returns before the box is closed: a wait would never end here.
TEST(ThreadMessageBoxTest, ShowsTheTextInABoxOfItsOwnThread) {
    static const char text[] = "The following error occured:\n\nTest";
    platform::ThreadMessageBox().Show(text);
    ASSERT_TRUE(WaitForBox(true));
    HWND box = FindBox();
    EXPECT_NE(GetCurrentThreadId(), GetWindowThreadProcessId(box, nullptr));
    char shownText[128] = {};
    GetDlgItemTextA(box, kTextControl, shownText, sizeof shownText);
    EXPECT_EQ(std::string(text), shownText);
    PostMessageA(box, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForBox(false));
}

}  // namespace
