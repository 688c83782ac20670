// A real console with its key handler over a fresh command system: what the
// player types reaches it through the handler, as in the game.
#ifndef QUORVEL_TESTS_CONSOLE_FIXTURE_H
#define QUORVEL_TESTS_CONSOLE_FIXTURE_H

#include <memory>
#include <string>

#include "kernel/console/con_key_handler.h"
#include "kernel/console/console.h"
#include "kernel/service/console_toggle.h"
#include "kernel/service/input.h"
#include "backends/headless/scripted_keyboard.h"
#include "backends/headless/settable_tick_count.h"
#include "tests/support/cmd_system_fixture.h"
#include "tests/support/fake_player_finder.h"
#include "tests/support/recording_key_handler.h"
#include "tests/support/ring_text.h"

class ConsoleFixture : public CmdSystemTest {
protected:
    ConsoleFixture();
    ~ConsoleFixture() override;

    // Key down and up, as one short press.
    void Press(uint32_t key);
    // Types text key by key, holding Shift where the character needs it.
    void TypeText(const std::string& text);
    std::string LineAt(uint32_t lineCounter) const { return RingLine(*console, lineCounter); }
    std::string NewestLine() const { return LineAt(console->ring.writeLine - 1); }

    std::unique_ptr<CConsole> console;
    backends::SettableTickCount clock;
    backends::ScriptedKeyboard keyboard{clock};
    FakePlayerFinder playerFinder;
    uint8_t player[kPlayerInputLockOffset + 1] = {};
    std::unique_ptr<CInput> input;
    std::unique_ptr<ConsoleToggle> toggle;
    std::unique_ptr<ConKeyHandler> handler;
    // Stands in for the key-binding handler the console hands back to.
    RecordingKeyHandler bindHandler;
};

#endif
