#define DIRECTINPUT_VERSION 0x0800
#include "platform/win32/dinput_keyboard.h"

#include <dinput.h>
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/win32_test_device.h"

namespace {

using platform::DirectInputKeyboard;

TEST(DirectInputKeyboardTest, OpensReadsAndReleasesTheSystemKeyboard) {
    const Win32TestWindow window(64, 64);
    ASSERT_NE(nullptr, window.Handle());
    ASSERT_EQ(window.Handle(), GetForegroundWindow());
    DirectInputKeyboard keyboard(GetModuleHandleA(nullptr));
    ASSERT_EQ(DI_OK, keyboard.CreateDirectInput());
    ASSERT_EQ(DI_OK, keyboard.CreateKeyboard());
    ASSERT_EQ(DI_OK, keyboard.SetKeyboardDataFormat());
    ASSERT_EQ(DI_OK, keyboard.SetCooperativeLevel());
    EXPECT_TRUE(keyboard.HasKeyboard());
    ASSERT_GE(keyboard.Acquire(), 0);

    uint8_t keys[IKeyboardDevice::kKeyCount];
    std::memset(keys, 0xFF, sizeof keys);
    ASSERT_TRUE(keyboard.GetDeviceState(keys));
    for (uint32_t key = 0; key < IKeyboardDevice::kKeyCount; ++key) EXPECT_EQ(0, keys[key] & 0x80) << "key " << key;

    // The keyboard holds a reference to the object that made it.
    IDirectInput8A* directInput = keyboard.DirectInput();
    ASSERT_NE(nullptr, directInput);
    EXPECT_EQ(2u, ComReferences(directInput));
    EXPECT_GE(keyboard.Unacquire(), 0);
    keyboard.ReleaseKeyboard();
    EXPECT_FALSE(keyboard.HasKeyboard());
    EXPECT_FALSE(keyboard.GetDeviceState(keys));
    EXPECT_EQ(1u, ComReferences(directInput));
    keyboard.ReleaseDirectInput();
    EXPECT_EQ(nullptr, keyboard.DirectInput());
}

TEST(DirectInputKeyboardTest, StepsBeforeTheirObjectFailAndReleasesDoNothing) {
    using Step = int32_t (DirectInputKeyboard::*)();
    const Step steps[] = {&DirectInputKeyboard::CreateKeyboard, &DirectInputKeyboard::SetKeyboardDataFormat,
                          &DirectInputKeyboard::SetCooperativeLevel, &DirectInputKeyboard::Acquire,
                          &DirectInputKeyboard::Unacquire};
    DirectInputKeyboard keyboard(GetModuleHandleA(nullptr));
    for (Step step : steps) EXPECT_EQ(DIERR_NOTINITIALIZED, (keyboard.*step)());
    uint8_t keys[IKeyboardDevice::kKeyCount] = {};
    EXPECT_FALSE(keyboard.GetDeviceState(keys));
    keyboard.ReleaseKeyboard();
    keyboard.ReleaseDirectInput();
    EXPECT_FALSE(keyboard.HasKeyboard());
}

}  // namespace
