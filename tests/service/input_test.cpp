#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "kernel/service/input.h"
#include "backends/headless/scripted_keyboard.h"
#include "backends/headless/settable_tick_count.h"
#include "tests/support/recording_key_handler.h"

namespace {

using Events = std::vector<KeyEvent>;

constexpr uint32_t kA = 0x1E, kB = 0x30, kC = 0x2E, kD = 0x20;

// A keyboard opened and acquired, polled once.
class Polling : public ::testing::Test {
protected:
    Polling() : input(CInput::Create(keyboard, clock)) {
        input->SetActiveHandler(&handler);
        input->OpenKeyboard();
        input->Acquire();
        PollAt(0);
    }

    // Polls with the clock at now; the events of that poll.
    Events PollAt(uint32_t now) {
        clock.now = now;
        input->Poll();
        return handler.Take();
    }
    // Presses or releases key with the clock at time.
    void PressAt(uint32_t time, uint32_t key) {
        clock.now = time;
        keyboard.Press(key);
    }
    void ReleaseAt(uint32_t time, uint32_t key) {
        clock.now = time;
        keyboard.Release(key);
    }

    struct Change {
        uint32_t time, key;
        bool down;
    };
    // Makes the changes, in order, with frames from the time of the first
    // that come shortest to longest ms apart, until one frame after the
    // last change; the events of every frame.
    Events ChangeWithFrames(const std::vector<Change>& changes, uint32_t shortest, uint32_t longest,
                            std::mt19937& random) {
        Events events;
        uint32_t frame = changes.front().time;
        for (size_t next = 0;;) {
            if (next < changes.size() && changes[next].time < frame) {
                const Change& change = changes[next++];
                if (change.down) PressAt(change.time, change.key);
                else ReleaseAt(change.time, change.key);
                continue;
            }
            const Events polled = PollAt(frame);
            events.insert(events.end(), polled.begin(), polled.end());
            if (next == changes.size()) return events;
            frame += shortest + random() % (longest - shortest + 1);
        }
    }

    backends::SettableTickCount clock;
    backends::ScriptedKeyboard keyboard{clock};
    RecordingKeyHandler handler;
    std::unique_ptr<CInput> input;
};

// Something that happens to the keyboard at a time: A changes, or a frame
// polls and gets the expected events.
struct Moment {
    enum What { kPressA, kReleaseA, kFrame };
    uint32_t time;
    What what;
    Events expected;
};

TEST_F(Polling, EveryChangeArrivesHoweverLateTheFrame) {
    const struct {
        const char* what;
        std::vector<Moment> moments;
    } cases[] = {
        {"pressed and released between two frames",
         {{10, Moment::kPressA, {}}, {40, Moment::kReleaseA, {}}, {300, Moment::kFrame, {Down(kA), Up(kA)}}}},
        {"tapped twice between two frames",
         {{10, Moment::kPressA, {}},
          {40, Moment::kReleaseA, {}},
          {80, Moment::kPressA, {}},
          {110, Moment::kReleaseA, {}},
          {120, Moment::kFrame, {Down(kA), Up(kA), Down(kA), Up(kA)}}}},
        {"released 120 ms after the press, the next frame 400 ms after it",
         {{0, Moment::kPressA, {}},
          {5, Moment::kFrame, {Down(kA)}},
          {120, Moment::kReleaseA, {}},
          {400, Moment::kFrame, {Up(kA)}}}},
        {"still down when a late frame comes: repeated once the delay has passed since that frame",
         {{0, Moment::kPressA, {}},
          {250, Moment::kFrame, {Down(kA)}},
          {450, Moment::kFrame, {}},
          {451, Moment::kFrame, {Down(kA)}},
          {460, Moment::kReleaseA, {}},
          {466, Moment::kFrame, {Up(kA)}}}},
    };
    uint32_t start = 1000;
    for (const auto& c : cases) {
        for (const Moment& moment : c.moments) {
            const uint32_t time = start + moment.time;
            if (moment.what == Moment::kPressA) PressAt(time, kA);
            else if (moment.what == Moment::kReleaseA) ReleaseAt(time, kA);
            else EXPECT_EQ(moment.expected, PollAt(time)) << c.what << ", at " << moment.time;
        }
        start += 1000;
    }
}

// A person typing a line: each key held for any time short of the repeat
// delay, the next pressed 50 to 150 ms after its release, read by frames at
// a steady or a ragged pace, with the keyboard's stamps up to half a second
// behind or ahead of the kernel's clock (under Wine they come from another
// moment than the poll). Every key arrives once: down, then up.
TEST_F(Polling, APressShorterThanTheDelayArrivesOnceAtAnyPaceAndStamp) {
    const struct {
        const char* what;
        uint32_t shortest, longest;  // between two frames, ms
    } paces[] = {{"60 frames a second", 16, 17}, {"10 frames a second", 100, 100}, {"ragged frames", 5, 250}};
    const int32_t offsets[] = {-500, -120, -17, 0, 17, 120, 500};
    const uint32_t typed[] = {0x12, 0x2E, 0x23, 0x18, 0x39, 0x1E, 0x30, 0x2E, 0x20, 0x34, 0x0B, 0x02};
    std::mt19937 random(34);
    uint32_t start = 1000;
    for (const auto& pace : paces) {
        for (const int32_t offset : offsets) {
            keyboard.stampOffset = static_cast<uint32_t>(offset);
            std::vector<Change> changes;
            Events expected;
            uint32_t time = start;
            for (int i = 0; i < 40; ++i) {
                const uint32_t key = typed[i % std::size(typed)];
                const uint32_t held = 30 + random() % (CInput::kRepeatDelay - 30);
                changes.push_back({time, key, true});
                changes.push_back({time + held, key, false});
                expected.insert(expected.end(), {Down(key), Up(key)});
                time += held + 50 + random() % 101;
            }
            EXPECT_EQ(expected, ChangeWithFrames(changes, pace.shortest, pace.longest, random))
                << pace.what << ", stamps " << offset << " ms off";
            start = time + 1000;
        }
    }
}

struct Frame {
    uint32_t now;
    bool aDown;  // the key's state at this poll
    Events expected;
};

TEST_F(Polling, AHeldKeyRepeatsOnEveryPollMoreThanTheDelayAfterItsPress) {
    const Frame frames[] = {
        // held 150 ms: one press, one release
        {1000, true, {Down(kA)}}, {1150, true, {}}, {1166, false, {Up(kA)}},
        // held longer: the first repeat comes after 200 ms, not at it
        {2000, true, {Down(kA)}}, {2100, true, {}}, {2200, true, {}}, {2201, true, {Down(kA)}},
        {2202, true, {Down(kA)}}, {2500, true, {Down(kA)}}, {2516, false, {Up(kA)}}, {2600, false, {}},
    };
    for (const Frame& frame : frames) {
        if (frame.aDown) PressAt(frame.now, kA);
        else ReleaseAt(frame.now, kA);
        EXPECT_EQ(frame.expected, PollAt(frame.now)) << "at " << frame.now;
    }
}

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
        PressAt(c.pressedAt, kA);
        ASSERT_EQ(Events{Down(kA)}, PollAt(c.pressedAt));
        EXPECT_EQ(c.repeats ? Events{Down(kA)} : Events{}, PollAt(c.polledAt)) << std::hex << c.pressedAt;
        keyboard.Release(kA);
        ASSERT_EQ(Events{Up(kA)}, PollAt(c.polledAt));
    }
}

TEST_F(Polling, ChangesOfOneFrameGoInTheOrderTheyHappened) {
    const uint32_t keys[] = {0xD0, 0x01, 0x80, 0x00, 0xFF};
    for (uint32_t key : keys) keyboard.Press(key);
    EXPECT_EQ((Events{Down(0xD0), Down(0x01), Down(0x80), Down(0x00), Down(0xFF)}), PollAt(16));
    for (uint32_t key : {0x00, 0xFF, 0x01, 0xD0, 0x80}) keyboard.Release(key);
    EXPECT_EQ((Events{Up(0x00), Up(0xFF), Up(0x01), Up(0xD0), Up(0x80)}), PollAt(32));
}

TEST_F(Polling, KeysGoDownAgainOnceEveryHeldKeyWasReleased) {
    for (uint32_t round = 1; round <= 3; ++round) {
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

// More changes than the buffer holds: the frame goes by the state of every
// key, in ascending order, and the next one by the buffer again.
TEST_F(Polling, AnOverflowedBufferGivesWayToTheStateOfTheKeys) {
    keyboard.Press(kB);
    for (uint32_t tap = 0; tap < IKeyboardDevice::kEventBufferSize / 2; ++tap) {
        keyboard.Press(kA);
        keyboard.Release(kA);
    }
    keyboard.Press(kC);
    EXPECT_EQ((Events{Down(kC), Down(kB)}), PollAt(16));
    keyboard.Press(kA);
    keyboard.Release(kA);
    keyboard.Release(kB);
    EXPECT_EQ((Events{Down(kA), Up(kA), Up(kB)}), PollAt(32));
}

// The buffer misses what happens while the keyboard is not acquired, around
// a device reset: the first poll afterwards goes by the state.
TEST_F(Polling, AKeyReleasedWhileTheKeyboardWasNotAcquiredIsReleasedAfterwards) {
    keyboard.Press(kA);
    keyboard.Press(kB);
    EXPECT_EQ((Events{Down(kA), Down(kB)}), PollAt(16));
    input->Unacquire();
    keyboard.Release(kA);
    keyboard.Press(kC);
    EXPECT_EQ(Events{}, PollAt(32));
    input->Acquire();
    EXPECT_EQ((Events{Up(kA), Down(kC)}), PollAt(48));
    keyboard.Release(kC);
    EXPECT_EQ(Events{Up(kC)}, PollAt(64));
}

TEST_F(Polling, AFailedReadGivesNoEventsAndChangesNothing) {
    keyboard.Press(kA);
    keyboard.Press(kC);
    EXPECT_EQ((Events{Down(kA), Down(kC)}), PollAt(0));
    clock.now = 200;
    keyboard.Release(kA);
    keyboard.Press(kB);
    keyboard.FailNextRead();
    EXPECT_EQ(Events{}, PollAt(300));
    // What happened meanwhile is caught up, then C repeats from its press.
    EXPECT_EQ((Events{Up(kA), Down(kB), Down(kC)}), PollAt(316));
}

TEST_F(Polling, KeysGoneDownBeforeAHandlerIsSetGiveNoEvent) {
    input->SetActiveHandler(nullptr);
    keyboard.Press(kA);
    PollAt(0);
    input->SetActiveHandler(&handler);
    EXPECT_EQ(Events{}, PollAt(16));
    EXPECT_EQ(Events{Down(kA)}, PollAt(201));
}

// What is typed into another program is not the game's: keys held when the
// game's window loses the focus are released, and nothing typed meanwhile
// arrives, then or later.
TEST_F(Polling, LosingTheFocusReleasesEveryHeldKeyAndKeepsOtherProgramsKeys) {
    keyboard.Press(kD);
    keyboard.Press(kA);
    EXPECT_EQ((Events{Down(kD), Down(kA)}), PollAt(16));
    keyboard.focused = false;
    keyboard.Press(kC);
    keyboard.Release(kA);
    keyboard.Press(kB);
    EXPECT_EQ((Events{Up(kA), Up(kD)}), PollAt(32));
    keyboard.Release(kB);
    keyboard.Release(kD);
    EXPECT_EQ(Events{}, PollAt(300));
    keyboard.focused = true;
    EXPECT_EQ(Events{}, PollAt(316));
    keyboard.Release(kC);
    keyboard.Press(kB);
    EXPECT_EQ(Events{Down(kB)}, PollAt(332));
}

// Under Wine asking for the focus is a round trip to its server: a poll that
// read nothing while no key is held does not ask.
TEST_F(Polling, OnlyAPollWithSomethingToHandOnOrLetGoOfAsksForTheFocus) {
    PollAt(0);
    struct {
        const char* step;
        std::function<void()> make;
        Events events;
        uint32_t questions;
    } const steps[] = {
        {"idle", [] {}, {}, 0},
        {"a press", [&] { keyboard.Press(kA); }, {Down(kA)}, 1},
        {"held", [] {}, {}, 1},
        {"its release", [&] { keyboard.Release(kA); }, {Up(kA)}, 1},
        {"idle again", [] {}, {}, 0},
        {"a press while another program has the keyboard", [&] {
             keyboard.focused = false;
             keyboard.Press(kB);
         }, {}, 1},
        {"idle, away", [] {}, {}, 0},
    };
    uint32_t now = 16;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.make();
        keyboard.focusQuestions = 0;
        EXPECT_EQ(step.events, PollAt(now += 16));
        EXPECT_EQ(step.questions, keyboard.focusQuestions);
    }
}

TEST(KeyboardWithoutBuffer, IsReadByTheStateOfItsKeys) {
    backends::SettableTickCount clock;
    backends::ScriptedKeyboard keyboard{clock};
    keyboard.failing = "SetBufferSize";
    RecordingKeyHandler handler;
    const std::unique_ptr<CInput> input(CInput::Create(keyboard, clock));
    input->SetActiveHandler(&handler);
    input->OpenKeyboard();
    input->Acquire();
    keyboard.Press(kA);
    keyboard.Release(kA);
    keyboard.Press(kC);
    keyboard.Press(kB);
    input->Poll();
    EXPECT_EQ((Events{Down(kC), Down(kB)}), handler.Take());
}

// Random presses, releases and failed reads over every key code: each poll
// hands on exactly the changes since the last successful read, in order,
// besides repeats of held keys, and afterwards the keys held are the keys
// down.
TEST_F(Polling, EventsFollowTheChangesForAnyKeys) {
    std::mt19937 random(7);
    std::set<uint32_t> down, held;
    Events changes;
    uint32_t now = 0xFFFF0000;  // crosses the wrap on the way
    for (int frame = 0; frame < 2000; ++frame) {
        for (int change = static_cast<int>(random() % 4); change > 0; --change) {
            const uint32_t key = random() % 256;
            const bool wasDown = down.erase(key) != 0;
            if (!wasDown) down.insert(key);
            changes.push_back(wasDown ? Up(key) : Down(key));
            if (wasDown) keyboard.Release(key);
            else keyboard.Press(key);
        }
        const bool fails = random() % 10 == 0;
        if (fails) keyboard.FailNextRead();
        now += random() % 64;
        const Events events = PollAt(now);
        if (fails) {
            EXPECT_EQ(Events{}, events);
            continue;
        }
        Events changed;
        for (const KeyEvent& event : events) {
            const bool repeat = event.down && held.count(event.key) != 0;
            if (event.down) held.insert(event.key);
            else held.erase(event.key);
            if (!repeat) changed.push_back(event);
        }
        ASSERT_EQ(changes, changed) << "frame " << frame;
        ASSERT_EQ(down, held) << "frame " << frame;
        changes.clear();
    }
}

}  // namespace
