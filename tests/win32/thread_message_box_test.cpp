#include "backends/win32/thread_message_box.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/error_box.h"

namespace {

// Show returns before the box is closed: a wait would never end here.
TEST(ThreadMessageBoxTest, ShowsTheTextInABoxOfItsOwnThread) {
    static const char text[] = "The following error occured:\n\nTest";
    backends::ThreadMessageBox().Show(text);
    HWND box = WaitForErrorBox(5000);
    ASSERT_NE(nullptr, box);
    EXPECT_NE(GetCurrentThreadId(), GetWindowThreadProcessId(box, nullptr));
    EXPECT_EQ(std::string(text), ErrorBoxText(box));
    EXPECT_TRUE(CloseErrorBox(box));
}

}  // namespace
