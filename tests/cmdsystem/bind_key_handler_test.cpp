#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "kernel/cmdsystem/key_names.h"
#include "tests/support/keyboard_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using BindKeys = KeyboardTest;

TEST_F(BindKeys, TheModifierInForceIsTheCtrlOrAltKeyPressedLast) {
    binder->BindKey("F1", KEYMOD_NONE, "jump plain");
    binder->BindKey("F1", KEYMOD_ALT, "jump alt");
    binder->BindKey("F1", KEYMOD_CTRL, "jump ctrl");
    const struct {
        const char* what;
        std::vector<KeyEvent> before;
        Strings expected;
    } cases[] = {
        {"none", {}, {"jump plain"}},
        {"left alt", {Down(kLeftAlt)}, {"jump alt"}},
        {"right alt", {Down(kRightAlt)}, {}},
        {"left ctrl", {Down(kLeftCtrl)}, {"jump ctrl"}},
        {"right ctrl", {Down(kRightCtrl)}, {}},
        {"alt released", {Down(kLeftAlt), Up(kLeftAlt)}, {"jump plain"}},
        {"ctrl after alt", {Down(kLeftAlt), Down(kLeftCtrl)}, {"jump ctrl"}},
        {"one of two released", {Down(kLeftCtrl), Down(kLeftAlt), Up(kLeftCtrl)}, {"jump plain"}},
        {"alt repeated", {Down(kLeftAlt), Down(kLeftAlt)}, {"jump alt"}},
    };
    for (const auto& c : cases) {
        Send({Up(kLeftAlt)});  // any modifier's release clears the state
        ran.clear();
        Send(c.before);
        Send({Down(kF1)});
        EXPECT_EQ(c.expected, ran) << c.what;
    }
}

TEST_F(BindKeys, PlusRunsOnPressAndRepeatAndMinusOnceOnReleaseEvenAfterAlt) {
    binder->BindKey("W", KEYMOD_NONE, "+move");
    keyboard.Press(kW);
    PollAfter(0);
    PollAfter(100);
    PollAfter(150);  // 250 ms held: repeats
    keyboard.Press(kLeftAlt);
    PollAfter(16);  // Alt went down before this frame's repeat: the plain binding stays quiet
    PollAfter(16);
    keyboard.Release(kW);
    PollAfter(16);
    PollAfter(16);
    EXPECT_EQ((Strings{"+move", "+move", "-move"}), ran);
}

TEST_F(BindKeys, TheToggleKeyOpensTheConsoleAndRunsNoPressBinding) {
    binder->BindKey("^", KEYMOD_NONE, "jump");
    binder->BindKey("^", KEYMOD_NONE, "+move");
    Send({Down(kKeyToggle)});
    EXPECT_TRUE(consoleOpen);
    EXPECT_EQ(&consoleHandler, input->ActiveHandler());
    EXPECT_TRUE(ran.empty());
    // Closing: the press reaches the console's handler, the release comes
    // back here and walks the key's release list like any other key's.
    consoleHandler.OnKeyDown(kKeyToggle);
    EXPECT_FALSE(consoleOpen);
    Send({Up(kKeyToggle)});
    EXPECT_EQ(Strings{"-move"}, ran);
    EXPECT_TRUE(printed.lines.empty());
}

// Every named key but the toggle runs its binding once, whatever the order
// of the codes; codes without a name, and beyond 255, do nothing.
TEST_F(BindKeys, AnyKeyCodeInAnyOrderIsSafe) {
    Strings expected;
    for (const KeyName& key : KeyNameTable) {
        const std::string line = "jump " + std::to_string(key.scanCode);
        binder->BindKey(key.name, KEYMOD_NONE, line.c_str());
        if (key.scanCode != kKeyToggle) expected.push_back(line);
    }
    std::vector<uint32_t> codes = {256, 0x1000, 0xFFFFFFFF};
    for (uint32_t code = 0; code < 256; ++code) codes.push_back(code);
    std::shuffle(codes.begin(), codes.end(), std::mt19937(20240611));
    for (uint32_t code : codes) Send({Down(code), Up(code)});

    std::sort(expected.begin(), expected.end());
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(expected, ran);
}

}  // namespace
