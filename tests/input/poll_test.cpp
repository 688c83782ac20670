/*
 * Drives CInput over a scripted keyboard and a settable clock, and checks the key events it
 * delivers to the active handler on each poll. Each poll compares the sampled key states with the
 * previous ones. It reports downs and ups in ascending key order, and repeats a held key's down on
 * every poll more than 200 ms after its press. A failed read changes nothing, and its changes are
 * caught up by the next good read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <vector>

#include "kernel/host/input.h"
#include "platform/headless/scripted_keyboard.h"
#include "platform/headless/settable_tick_count.h"
#include "tests/support/recording_key_handler.h"

namespace {

using Events = std::vector<KeyEvent>;

constexpr uint32_t kA = 0x1E, kB = 0x30, kC = 0x2E;

class Polling : public ::testing::Test {
protected:
    // The members are initialised in declaration order, so keyboard and clock exist before
    // CInput::Create takes them.
    Polling() : input(CInput::Create(keyboard, clock)) { input->SetActiveHandler(&handler); }

    // Polls with the clock at now; the events of that poll.
    Events PollAt(uint32_t now) {
        clock.now = now;
        input->Poll();
        // Take returns the events recorded since the previous Take, so each call holds one poll's
        // events.
        return handler.Take();
    }

    ScriptedKeyboard keyboard;
    platform::SettableTickCount clock;
    RecordingKeyHandler handler;
    std::unique_ptr<CInput> input;
};

// Polling samples states, not transitions: the key is up at both polls, so the tap between them is
// never seen.
TEST_F(Polling, AKeyTappedBetweenPollsGivesNoEvent) {
    EXPECT_EQ(Events{}, PollAt(0));
    keyboard.Press(kA);
    keyboard.Release(kA);
    EXPECT_EQ(Events{}, PollAt(16));
}

struct Frame {
    uint32_t now;
    bool aDown;  // the key's state at this poll
    Events expected;
};

// Worked trace: the press is seen at 2000, 2200 is exactly 200 ms later and gives no repeat, 2201
// is 201 ms later and repeats, and from then on every held poll repeats.
TEST_F(Polling, AHeldKeyRepeatsOnEveryPollMoreThanTheDelayAfterItsPress) {
    const Frame frames[] = {
        // held 150 ms: one press, one release
        {1000, true, {Down(kA)}}, {1150, true, {}}, {1166, false, {Up(kA)}},
        // held longer: the first repeat comes after 200 ms, not at it
        {2000, true, {Down(kA)}}, {2100, true, {}}, {2200, true, {}}, {2201, true, {Down(kA)}},
        {2202, true, {Down(kA)}}, {2500, true, {Down(kA)}}, {2516, false, {Up(kA)}}, {2600, false, {}},
    };
    for (const Frame& frame : frames) {
        if (frame.aDown) keyboard.Press(kA);
        else keyboard.Release(kA);
        EXPECT_EQ(frame.expected, PollAt(frame.now)) << "at " << frame.now;
    }
}

// The elapsed time is an unsigned difference, so 0x10 - 0xFFFFFF00 wraps to 0x110 (272 ms), which
// repeats, and 0 - 0xFFFFFF38 is 0xC8 (200 ms), which does not.
TEST_F(Polling, TheRepeatDelayIsMeasuredAcrossTheWrapOfTheCounter) {
    const struct {
        uint32_t pressedAt;
        uint32_t polledAt;
        bool repeats;
    } cases[] = {
        {0xFFFFFF00, 0x00000010, true},   // 272 ms
        {0xFFFFFFA0, 0x00000060, false},  // 192 ms
        {0xFFFFFF38, 0x00000000, false},  // 200 ms
        {0xFFFFFF37, 0x00000000, true},   // 201 ms
    };
    for (const auto& c : cases) {
        keyboard.Press(kA);
        ASSERT_EQ(Events{Down(kA)}, PollAt(c.pressedAt));
        EXPECT_EQ(c.repeats ? Events{Down(kA)} : Events{}, PollAt(c.polledAt)) << std::hex << c.pressedAt;
        keyboard.Release(kA);
        // The release is polled at the same time, so every case starts again from all keys up.
        ASSERT_EQ(Events{Up(kA)}, PollAt(c.polledAt));
    }
}

// The press order is scrambled, so the ascending order of the events must come from the poll
// itself.
TEST_F(Polling, KeysOfOneFrameGoInAscendingOrder) {
    const uint32_t keys[] = {0xD0, 0x01, 0x80, 0x00, 0xFF};
    for (uint32_t key : keys) keyboard.Press(key);
    EXPECT_EQ((Events{Down(0x00), Down(0x01), Down(0x80), Down(0xD0), Down(0xFF)}), PollAt(0));
    for (uint32_t key : keys) keyboard.Release(key);
    EXPECT_EQ((Events{Up(0x00), Up(0x01), Up(0x80), Up(0xD0), Up(0xFF)}), PollAt(16));
}

// Three rounds show that state left by the releases does not block the next round's downs.
TEST_F(Polling, KeysGoDownAgainOnceEveryHeldKeyWasReleased) {
    for (int round = 0; round < 3; ++round) {
        keyboard.Press(0x07);
        keyboard.Press(0x08);
        EXPECT_EQ((Events{Down(0x07), Down(0x08)}), PollAt(round * 100));
        keyboard.Release(0x08);
        EXPECT_EQ((Events{Up(0x08)}), PollAt(round * 100 + 16));
        keyboard.Release(0x07);
        EXPECT_EQ((Events{Up(0x07)}), PollAt(round * 100 + 32));
        EXPECT_EQ(Events{}, PollAt(round * 100 + 48));
    }
}

// Worked trace: 316 is more than 200 ms after C's press at 0, so C repeats, and the events come
// out ascending as 0x1E, 0x2E, 0x30.
TEST_F(Polling, AFailedReadGivesNoEventsAndChangesNothing) {
    keyboard.Press(kA);
    keyboard.Press(kC);
    EXPECT_EQ((Events{Down(kA), Down(kC)}), PollAt(0));
    keyboard.Release(kA);
    keyboard.Press(kB);
    keyboard.FailNextRead();
    EXPECT_EQ(Events{}, PollAt(300));
    // A's release is caught up, C repeats from its first press, B goes down.
    EXPECT_EQ((Events{Up(kA), Down(kC), Down(kB)}), PollAt(316));
}

// The key's press is tracked even with no handler set, so it gives no fresh down at 16, but its
// repeat arrives at 201, more than 200 ms after the press at 0.
TEST_F(Polling, KeysGoneDownBeforeAHandlerIsSetGiveNoEvent) {
    input->SetActiveHandler(nullptr);
    keyboard.Press(kA);
    PollAt(0);
    input->SetActiveHandler(&handler);
    EXPECT_EQ(Events{}, PollAt(16));
    EXPECT_EQ(Events{Down(kA)}, PollAt(201));
}

// Random presses, releases and failed reads over every key code: events stay
// ascending within a poll, a key goes up only after it went down, and after
// every successful read the keys held are the keys down.
TEST_F(Polling, EventsFollowTheSampledStatesForAnyKeys) {
    // A fixed seed makes every run replay the same sequence.
    std::mt19937 random(7);
    std::set<uint32_t> down, held;
    uint32_t now = 0xFFFF0000;  // crosses the wrap on the way
    for (int frame = 0; frame < 2000; ++frame) {
        // Each frame toggles zero to three random keys, and down mirrors what the keyboard holds.
        for (int change = static_cast<int>(random() % 4); change > 0; --change) {
            const uint32_t key = random() % 256;
            if (down.erase(key) != 0) keyboard.Release(key);
            else {
                down.insert(key);
                keyboard.Press(key);
            }
        }
        const bool fails = random() % 10 == 0;
        if (fails) keyboard.FailNextRead();
        // Steps of up to 63 ms let some keys stay held past the repeat delay, so repeated downs
        // for keys already in held also occur.
        now += random() % 64;
        const Events events = PollAt(now);
        if (fails) {
            EXPECT_EQ(Events{}, events);
            continue;
        }
        for (size_t i = 0; i < events.size(); ++i) {
            if (i > 0) {
                ASSERT_LT(events[i - 1].key, events[i].key);
            }
            if (events[i].down) {
                held.insert(events[i].key);
            } else {
                ASSERT_EQ(1u, held.erase(events[i].key)) << events[i];
            }
        }
        // After a good read, the downs and ups must add up to exactly the keys the keyboard holds.
        ASSERT_EQ(down, held) << "frame " << frame;
    }
}

}  // namespace
