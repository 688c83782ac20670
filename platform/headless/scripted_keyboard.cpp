/*
 * Plays back key state that the program scripts and records each device call by name in calls. A
 * call whose name equals failing returns -1; any other returns 0 and sets *made when given.
 */
#include "platform/headless/scripted_keyboard.h"

int32_t ScriptedKeyboard::Step(const char* name, bool* made) {
    calls.emplace_back(name);
    if (failing == name) return -1;
    if (made != nullptr) *made = true;
    return 0;
}

int32_t ScriptedKeyboard::Unacquire() {
    calls.emplace_back("Unacquire");
    acquired = false;
    return 0;
}

bool ScriptedKeyboard::GetDeviceState(uint8_t keys[kKeyCount]) {
    // failNext is cleared by the read it affects, so only one read fails, and that read reports
    // every key as 0x80.
    const bool fail = failNext;
    failNext = false;
    for (uint32_t key = 0; key < kKeyCount; ++key) keys[key] = fail || down[key] ? 0x80 : 0x00;
    return !fail;
}

void ScriptedKeyboard::ReleaseKeyboard() {
    if (!keyboard) return;
    calls.emplace_back("ReleaseKeyboard");
    keyboard = acquired = false;
}

void ScriptedKeyboard::ReleaseDirectInput() {
    if (!directInput) return;
    calls.emplace_back("ReleaseDirectInput");
    directInput = false;
}
