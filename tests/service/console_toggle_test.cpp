#include <string>
#include <vector>

#include "tests/support/keyboard_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using Events = std::vector<KeyEvent>;
using Toggle = KeyboardTest;

constexpr uint32_t kA = 0x1E, kZ = 0x2C;

TEST_F(Toggle, OpeningLocksThePlayersInputAndClosingFreesIt) {
    std::vector<uint8_t> player(kPlayerInputLockOffset + 64, 0xEE);
    playerFinder.player = player.data();
    std::vector<uint8_t> expected = player;

    toggle.Open();
    expected[kPlayerInputLockOffset] = 1;
    EXPECT_EQ(expected, player);
    EXPECT_TRUE(consoleOpen);
    EXPECT_EQ(&consoleHandler, input->ActiveHandler());

    toggle.Close();
    expected[kPlayerInputLockOffset] = 0;
    EXPECT_EQ(expected, player);
    EXPECT_FALSE(consoleOpen);
    EXPECT_EQ(bindHandler.get(), input->ActiveHandler());
}

TEST_F(Toggle, WithoutAPlayerOnlyTheConsoleAndTheHandlerChange) {
    toggle.Open();
    EXPECT_TRUE(consoleOpen);
    EXPECT_EQ(&consoleHandler, input->ActiveHandler());
    toggle.Close();
    EXPECT_FALSE(consoleOpen);
    EXPECT_EQ(bindHandler.get(), input->ActiveHandler());
}

// Keys that went down before the toggle key in the same frame go to the
// handler that had the keyboard, keys after it to the one that takes over,
// whatever their codes.
TEST_F(Toggle, TheSwitchTakesEffectWithinTheFrame) {
    binder->BindKey("A", KEYMOD_NONE, "jump a");
    binder->BindKey("Z", KEYMOD_NONE, "jump z");
    for (uint32_t key : {kZ, kKeyToggle, kA}) keyboard.Press(key);
    PollAfter(16);
    EXPECT_TRUE(consoleOpen);
    EXPECT_EQ(Strings{"jump z"}, ran);
    EXPECT_EQ(Events{Down(kA)}, consoleHandler.Take());

    for (uint32_t key : {kA, kKeyToggle, kZ}) keyboard.Release(key);
    PollAfter(16);
    EXPECT_EQ((Events{Up(kA), Up(kKeyToggle), Up(kZ)}), consoleHandler.Take());

    for (uint32_t key : {kA, kKeyToggle, kZ}) keyboard.Press(key);
    PollAfter(16);
    EXPECT_FALSE(consoleOpen);
    EXPECT_EQ((Events{Down(kA), Down(kKeyToggle)}), consoleHandler.Take());
    EXPECT_EQ((Strings{"jump z", "jump z"}), ran);
}

// A press of the toggle key shorter than the repeat delay closes the console
// and leaves it closed, the player's input free for the game's own keys
// (Escape), whenever the frames come and whatever the keyboard's stamps say.
TEST_F(Toggle, AShortPressClosesTheConsoleForGood) {
    std::vector<uint8_t> player(kPlayerInputLockOffset + 1);
    playerFinder.player = player.data();
    for (const int32_t offset : {-500, -201, 0, 201, 500}) {
        keyboard.stampOffset = static_cast<uint32_t>(offset);
        toggle.Open();
        keyboard.Press(kKeyToggle);
        for (const uint32_t after : {0, 120, 59}) {
            PollAfter(after);
            EXPECT_FALSE(consoleOpen) << "stamps " << offset << " ms off, at " << clock.now;
            EXPECT_EQ(0, player[kPlayerInputLockOffset]) << "stamps " << offset << " ms off, at " << clock.now;
        }
        keyboard.Release(kKeyToggle);
        PollAfter(10);
        EXPECT_FALSE(consoleOpen) << "stamps " << offset << " ms off";
    }
}

TEST_F(Toggle, HoldingTheToggleKeyOpensAndClosesOnAlternateFramesAfterTheDelay) {
    std::vector<uint8_t> player(kPlayerInputLockOffset + 1);
    playerFinder.player = player.data();
    keyboard.Press(kKeyToggle);
    const struct {
        uint32_t after;
        bool open;
    } frames[] = {{0, true}, {100, true}, {100, true}, {1, false}, {16, true}, {16, false}, {16, true}};
    for (const auto& frame : frames) {
        PollAfter(frame.after);
        EXPECT_EQ(frame.open, consoleOpen) << "at " << clock.now;
        EXPECT_EQ(frame.open ? 1 : 0, player[kPlayerInputLockOffset]) << "at " << clock.now;
    }
}

}  // namespace
