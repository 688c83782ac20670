#define DIRECTINPUT_VERSION 0x0800
#include "backends/win32/dinput_keyboard.h"

#include <dinput.h>
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "tests/support/win32_test_device.h"

namespace {

using backends::DirectInputKeyboard;
using EventRead = IKeyboardDevice::EventRead;

// The keyboard made, its buffer set and acquired, with the window in front
// at the time as the game's.
void OpenBuffered(DirectInputKeyboard& keyboard) {
    ASSERT_EQ(DI_OK, keyboard.CreateDirectInput());
    ASSERT_EQ(DI_OK, keyboard.CreateKeyboard());
    ASSERT_EQ(DI_OK, keyboard.SetKeyboardDataFormat());
    ASSERT_EQ(DI_OK, keyboard.SetCooperativeLevel());
    ASSERT_EQ(DI_OK, keyboard.SetBufferSize());
    ASSERT_GE(keyboard.Acquire(), 0);
}

// Presses and releases each key through the system's input, as a player's
// keyboard would.
void Tap(std::initializer_list<WORD> virtualKeys) {
    std::vector<INPUT> inputs;
    for (WORD key : virtualKeys) {
        for (DWORD flags : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
            input.ki.dwFlags = flags;
            inputs.push_back(input);
        }
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Reads the buffer until it has given count events, for up to two seconds,
// while this thread takes its messages as a game's would.
std::vector<KeyboardEvent> ReadUntil(DirectInputKeyboard& keyboard, size_t count) {
    std::vector<KeyboardEvent> read;
    for (int wait = 0; wait < 200 && read.size() < count; ++wait) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        KeyboardEvent events[IKeyboardDevice::kEventBufferSize];
        uint32_t got = 0;
        EXPECT_EQ(EventRead::kRead, keyboard.ReadEvents(events, got));
        read.insert(read.end(), events, events + got);
        Sleep(10);
    }
    return read;
}

TEST(DirectInputKeyboardTest, OpensReadsAndReleasesTheSystemKeyboard) {
    const Win32TestWindow window(64, 64);
    ASSERT_NE(nullptr, window.Handle());
    ASSERT_EQ(window.Handle(), GetForegroundWindow());
    DirectInputKeyboard keyboard(GetModuleHandleA(nullptr));
    OpenBuffered(keyboard);
    EXPECT_TRUE(keyboard.HasKeyboard());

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

// Changes come in order, each with the time it happened on GetTickCount's
// clock, however long after them the buffer is read.
TEST(DirectInputKeyboardTest, BuffersEveryChangeWithItsTime) {
    const Win32TestWindow window(64, 64);
    ASSERT_EQ(window.Handle(), GetForegroundWindow());
    DirectInputKeyboard keyboard(GetModuleHandleA(nullptr));
    OpenBuffered(keyboard);
    // Wine's DirectInput takes a moment after Acquire before it sees keys.
    ReadUntil(keyboard, 1);
    const DWORD before = GetTickCount();
    Tap({'A', 'B'});
    const DWORD after = GetTickCount();
    Sleep(300);
    const std::vector<KeyboardEvent> events = ReadUntil(keyboard, 4);
    ASSERT_EQ(4u, events.size());
    const struct {
        uint32_t key;
        bool down;
    } expected[] = {{DIK_A, true}, {DIK_A, false}, {DIK_B, true}, {DIK_B, false}};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(expected[i].key, events[i].key) << i;
        EXPECT_EQ(expected[i].down, events[i].down) << i;
        EXPECT_LE(before, events[i].time) << i;
        EXPECT_GE(after, events[i].time) << i;
    }
}

TEST(DirectInputKeyboardTest, TheGameHasTheFocusWhileItsWindowIsInFront) {
    const Win32TestWindow game(64, 64);
    DirectInputKeyboard keyboard(GetModuleHandleA(nullptr));
    EXPECT_FALSE(keyboard.GameHasFocus());
    OpenBuffered(keyboard);
    EXPECT_TRUE(keyboard.GameHasFocus());
    const Win32TestWindow other(64, 64);
    ASSERT_EQ(other.Handle(), GetForegroundWindow());
    EXPECT_FALSE(keyboard.GameHasFocus());
    keyboard.SetGameWindow(other.Handle());
    EXPECT_TRUE(keyboard.GameHasFocus());
}

// A game may make its device for a child of its window, which is never the
// foreground window itself.
TEST(DirectInputKeyboardTest, AChildFocusWindowHasTheFocusWhileItsGameWindowIsInFront) {
    const Win32TestWindow game(64, 64);
    HWND child = CreateWindowExA(0, "STATIC", "view", WS_CHILD | WS_VISIBLE, 0, 0, 32, 32, game.Handle(), nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, child);
    DirectInputKeyboard keyboard(GetModuleHandleA(nullptr));
    keyboard.SetGameWindow(child);
    OpenBuffered(keyboard);
    EXPECT_TRUE(keyboard.GameHasFocus());
    {
        const Win32TestWindow other(64, 64);
        EXPECT_FALSE(keyboard.GameHasFocus());
    }
    DestroyWindow(child);
}

TEST(DirectInputKeyboardTest, StepsBeforeTheirObjectFailAndReleasesDoNothing) {
    using Step = int32_t (DirectInputKeyboard::*)();
    const Step steps[] = {&DirectInputKeyboard::CreateKeyboard, &DirectInputKeyboard::SetKeyboardDataFormat,
                          &DirectInputKeyboard::SetCooperativeLevel, &DirectInputKeyboard::SetBufferSize,
                          &DirectInputKeyboard::Acquire, &DirectInputKeyboard::Unacquire};
    DirectInputKeyboard keyboard(GetModuleHandleA(nullptr));
    for (Step step : steps) EXPECT_EQ(DIERR_NOTINITIALIZED, (keyboard.*step)());
    uint8_t keys[IKeyboardDevice::kKeyCount] = {};
    EXPECT_FALSE(keyboard.GetDeviceState(keys));
    KeyboardEvent events[IKeyboardDevice::kEventBufferSize];
    uint32_t count = 7;
    EXPECT_EQ(EventRead::kFailed, keyboard.ReadEvents(events, count));
    EXPECT_EQ(0u, count);
    keyboard.ReleaseKeyboard();
    keyboard.ReleaseDirectInput();
    EXPECT_FALSE(keyboard.HasKeyboard());
}

}  // namespace
