/*
 * Checks that SystemKeyboardLayout returns the text the system's layout types for a key and a set
 * of held modifiers, on a display whose layout is US.
 */
#include "backends/win32/system_keyboard_layout.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint32_t kKeyA = 0x1E, kKey2 = 0x03, kKeySlash = 0x35, kKeySpace = 0x39, kKeyF1 = 0x3B;

// The system's layout here is the US one the tests' display has.
TEST(SystemKeyboardLayoutTest, KeysTypeWhatTheLayoutSaysWithTheModifiersHeld) {
    backends::SystemKeyboardLayout layout;
    HeldModifiers none, shift;
    shift.shift = true;
    EXPECT_EQ("a", layout.Characters(kKeyA, none));
    EXPECT_EQ("A", layout.Characters(kKeyA, shift));
    EXPECT_EQ("@", layout.Characters(kKey2, shift));
    EXPECT_EQ("/", layout.Characters(kKeySlash, none));
    EXPECT_EQ(" ", layout.Characters(kKeySpace, none));
    // A key that types no character gives an empty string.
    EXPECT_EQ("", layout.Characters(kKeyF1, none));
    HeldModifiers ctrl;
    ctrl.ctrl = true;
    // With Ctrl held, a letter gives a control character instead of the letter.
    EXPECT_EQ("\x01", layout.Characters(kKeyA, ctrl));
}

}  // namespace
