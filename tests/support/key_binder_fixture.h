// A fresh key binder over a fresh command system for every test, with
// commands that record the lines they ran.
#ifndef QUORVEL_TESTS_KEY_BINDER_FIXTURE_H
#define QUORVEL_TESTS_KEY_BINDER_FIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include "kernel/cmdsystem/key_binder.h"
#include "tests/support/cmd_system_fixture.h"

class KeyBinderTest : public CmdSystemTest {
protected:
    // Scan codes the tests bind, by their key names.
    static constexpr uint32_t kF1 = 0x3B, kF2 = 0x3C, kW = 0x11;
    static constexpr uint32_t kLeftCtrl = 0x1D, kLeftAlt = 0x38, kRightCtrl = 0x9D, kRightAlt = 0xB8;

    // Registers "+move", "-move", "jump" and "fire" as recording commands.
    KeyBinderTest();
    ~KeyBinderTest() override;

    // Registers name as a kernel command, by default one that records its line.
    void AddCommand(const char* name, CommandHandler handler = &RecordLine);

    // Every line run by a recording command: its name and arguments, spaced.
    static std::vector<std::string> ran;
    static void RecordLine();
    // The binder under test, for commands that bind and unbind.
    static KeyBinder* currentBinder;

    std::unique_ptr<KeyBinder> binder;
};

#endif
