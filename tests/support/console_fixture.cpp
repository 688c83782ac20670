/*
 * Wires a real console, input, toggle and key handler together so tests can drive the console by
 * key presses. The order is fixed: the toggle needs the console and input, the key handler needs
 * the toggle, and only then can the toggle get both handlers.
 */
#include "tests/support/console_fixture.h"

ConsoleFixture::ConsoleFixture() : console(CConsole::Create()), input(CInput::Create(keyboard, clock)) {
    console->RewrapBuffer(80);
    system->SetConsole(console.get());
    playerFinder.player = player;
    toggle.reset(new ConsoleToggle(*console, *input, playerFinder));
    handler.reset(ConKeyHandler::Create(*console, *system, *toggle));
    toggle->SetHandlers(&bindHandler, handler.get());
}

ConsoleFixture::~ConsoleFixture() { system->SetConsole(nullptr); }

void ConsoleFixture::Press(uint32_t key) {
    handler->OnKeyDown(key);
    handler->OnKeyUp(key);
}

void ConsoleFixture::TypeText(const std::string& text) {
    for (const char c : text) {
        uint32_t key = 0;
        bool shifted = false;
        // A character with no key fails the test at once.
        ASSERT_TRUE(ConKeyHandler::KeyForCharacter(c, key, shifted)) << c;
        if (shifted) handler->OnKeyDown(kKeyLeftShift);
        Press(key);
        if (shifted) handler->OnKeyUp(kKeyLeftShift);
    }
}
