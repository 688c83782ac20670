/*
 * Gives each test a key binder over the fixture's command system; ran and currentBinder are static
 * because command handlers are plain functions with no object to reach.
 */
#include "tests/support/key_binder_fixture.h"

std::vector<std::string> KeyBinderTest::ran;
KeyBinder* KeyBinderTest::currentBinder = nullptr;

KeyBinderTest::KeyBinderTest() : binder(KeyBinder::Create(&printed, system.get())) {
    currentBinder = binder.get();
    ran.clear();
    for (const char* name : {"+move", "-move", "jump", "fire"}) AddCommand(name);
}

KeyBinderTest::~KeyBinderTest() { currentBinder = nullptr; }

void KeyBinderTest::AddCommand(const char* name, CommandHandler handler) {
    ASSERT_EQ(CMDERR_NONE, system->RegisterCommand(name, OWNER_KERNEL, handler, nullptr, nullptr, 0));
}

void KeyBinderTest::RecordLine() {
    std::string line = current->CommandName();
    // Each argument is read as a string and added after one space: "fire" with arguments 1 and 2
    // records "fire 1 2".
    for (int32_t i = 0; i < current->GetArgCount(); ++i) line += std::string(" ") + current->GetArg(i, CVAR_STRING).asString;
    ran.push_back(line);
}
