// The x86 jumps the hook writes into code: the 5-byte relative jump that
// replaces the first instruction of the runtime's Present, and, on x86-64,
// the absolute jump that the relative one reaches when the target is too far.
#ifndef QUORVEL_JUMP_CODE_H
#define QUORVEL_JUMP_CODE_H

#include <cstddef>
#include <cstdint>

constexpr size_t kRelativeJumpSize = 5;
constexpr size_t kAbsoluteJumpSize = 14;

// jmp rel32 at address at, to target. False, with code untouched, when the
// target lies beyond ±2 GB of the jump (never with 32-bit addresses).
bool EncodeRelativeJump(uint8_t code[kRelativeJumpSize], const void* at, const void* target);
// jmp qword [rip + 0] with the 64-bit target right behind it.
void EncodeAbsoluteJump(uint8_t code[kAbsoluteJumpSize], const void* target);

#endif
