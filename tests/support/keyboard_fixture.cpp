#include "tests/support/keyboard_fixture.h"

void ClosingKeyHandler::OnKeyDown(uint32_t key) {
    RecordingKeyHandler::OnKeyDown(key);
    if (key == kKeyToggle) toggle.Close();
}

// Each initializer uses only members declared above it: clock and keyboard before input, input and
// playerFinder before toggle, toggle before bindHandler and consoleHandler.
KeyboardTest::KeyboardTest()
    : input(CInput::Create(keyboard, clock)),
      toggle(consoleOpen, *input, playerFinder),
      bindHandler(BindKeyHandler::Create(*binder, toggle)),
      consoleHandler(toggle) {
    toggle.SetHandlers(bindHandler.get(), &consoleHandler);
    input->SetActiveHandler(bindHandler.get());
    input->OpenKeyboard();
    input->Acquire();
    input->Poll();
}

void KeyboardTest::Send(const std::vector<KeyEvent>& events) {
    for (const KeyEvent& event : events) {
        if (event.down) bindHandler->OnKeyDown(event.key);
        else bindHandler->OnKeyUp(event.key);
    }
}

void KeyboardTest::PollAfter(uint32_t milliseconds) {
    clock.now += milliseconds;
    input->Poll();
}
