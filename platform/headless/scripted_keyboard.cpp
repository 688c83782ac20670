#include "platform/headless/scripted_keyboard.h"

bool ScriptedKeyboard::GetDeviceState(uint8_t keys[kKeyCount]) {
    const bool fail = failNext;
    failNext = false;
    for (uint32_t key = 0; key < kKeyCount; ++key) keys[key] = fail || down[key] ? 0x80 : 0x00;
    return !fail;
}
