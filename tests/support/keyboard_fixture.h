// The keyboard side of a kernel for every test: a scripted keyboard and a
// settable clock feeding the input object, the console toggle, the bind key
// handler over the binder, and a stand-in for the console's key handler.
// The keyboard is opened and acquired, and keys start going to the bind key
// handler, as after start-up.
#ifndef QUORVEL_TESTS_KEYBOARD_FIXTURE_H
#define QUORVEL_TESTS_KEYBOARD_FIXTURE_H

#include <memory>
#include <vector>

#include "kernel/cmdsystem/bind_key_handler.h"
#include "kernel/service/console_toggle.h"
#include "kernel/service/input.h"
#include "backends/headless/scripted_keyboard.h"
#include "backends/headless/settable_tick_count.h"
#include "tests/support/fake_player_finder.h"
#include "tests/support/key_binder_fixture.h"
#include "tests/support/recording_key_handler.h"

// Records its events and, like the console's handler, closes the console on
// the toggle key.
class ClosingKeyHandler final : public RecordingKeyHandler {
public:
    explicit ClosingKeyHandler(ConsoleToggle& toggle) : toggle(toggle) {}
    void OnKeyDown(uint32_t key) override;

private:
    ConsoleToggle& toggle;
};

class KeyboardTest : public KeyBinderTest {
protected:
    KeyboardTest();

    // Hands the events straight to the bind key handler.
    void Send(const std::vector<KeyEvent>& events);
    // Moves the clock on by milliseconds and polls once.
    void PollAfter(uint32_t milliseconds);

    backends::SettableTickCount clock;
    backends::ScriptedKeyboard keyboard{clock};
    std::unique_ptr<CInput> input;
    FakePlayerFinder playerFinder;
    bool consoleOpen = false;
    ConsoleToggle toggle;
    std::unique_ptr<BindKeyHandler> bindHandler;
    ClosingKeyHandler consoleHandler;
};

#endif
