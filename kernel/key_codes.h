// The DirectInput keyboard key codes the kernel acts on by itself.
#ifndef QUORVEL_KEY_CODES_H
#define QUORVEL_KEY_CODES_H

#include <cstdint>

constexpr uint32_t kKeyBackspace = 0x0E;
constexpr uint32_t kKeyTab = 0x0F;
constexpr uint32_t kKeyEnter = 0x1C;
constexpr uint32_t kKeyLeftCtrl = 0x1D;
constexpr uint32_t kKeyToggle = 0x29;  // left of 1: opens and closes the console
constexpr uint32_t kKeyLeftShift = 0x2A;
constexpr uint32_t kKeyV = 0x2F;
constexpr uint32_t kKeyRightShift = 0x36;
constexpr uint32_t kKeyLeftAlt = 0x38;
constexpr uint32_t kKeyKeypadEnter = 0x9C;
constexpr uint32_t kKeyRightCtrl = 0x9D;
constexpr uint32_t kKeyRightAlt = 0xB8;
constexpr uint32_t kKeyHome = 0xC7;
constexpr uint32_t kKeyUp = 0xC8;
constexpr uint32_t kKeyPageUp = 0xC9;
constexpr uint32_t kKeyLeft = 0xCB;
constexpr uint32_t kKeyRight = 0xCD;
constexpr uint32_t kKeyEnd = 0xCF;
constexpr uint32_t kKeyDown = 0xD0;
constexpr uint32_t kKeyPageDown = 0xD1;
constexpr uint32_t kKeyInsert = 0xD2;
constexpr uint32_t kKeyDelete = 0xD3;

#endif
