// The x86 jumps written into code: the 5-byte relative jump, which reaches
// ±2 GB (everything with 32-bit addresses), and x86-64's absolute jump for
// targets beyond. The kernel's hook and the simulated game's entry points
// are made of them.
#ifndef QUORVEL_PLATFORM_JUMP_CODE_H
#define QUORVEL_PLATFORM_JUMP_CODE_H

#include <cstddef>
#include <cstdint>

constexpr size_t kRelativeJumpSize = 5;
constexpr size_t kAbsoluteJumpSize = 14;

// jmp rel32 at address at, to target. False, with code untouched, when the
// target lies beyond ±2 GB of the jump (never with 32-bit addresses).
bool EncodeRelativeJump(uint8_t code[kRelativeJumpSize], const void* at, const void* target);
// jmp qword [rip + 0] with the 64-bit target right behind it.
void EncodeAbsoluteJump(uint8_t code[kAbsoluteJumpSize], const void* target);
// Where a relative jump at code leads, followed on through an absolute jump
// of the form above when one stands there (the thunk of a target beyond
// reach); null when code holds no relative jump or cannot be read.
const void* JumpDestination(const uint8_t* code);

#endif
