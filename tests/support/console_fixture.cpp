#include "tests/support/console_fixture.h"

ConsoleFixture::ConsoleFixture() : console(CConsole::Create()), input(CInput::Create(keyboard, clock)) {
    console->widthPx = 80 * 8;
    console->RewrapBuffer();
    system->SetConsole(console.get());
    hostGame.player = player;
    toggle.reset(new ConsoleToggle(*console, *input, hostGame));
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
        for (const bool shifted : {false, true}) {
            uint32_t key = 0;
            while (key < 256 && ConKeyHandler::CharacterOf(key, shifted) != c) ++key;
            if (key == 256) continue;
            if (shifted) handler->OnKeyDown(kKeyLeftShift);
            Press(key);
            if (shifted) handler->OnKeyUp(kKeyLeftShift);
            break;
        }
    }
}
