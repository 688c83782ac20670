// A jump written into game memory so that a call there lands in one of the
// simulator's functions: a relative jump on i386, which reaches everywhere,
// and an absolute one on x86-64, where the target lies beyond ±2 GB.
#ifndef QUORVEL_HOSTSIM_JUMP_THUNK_H
#define QUORVEL_HOSTSIM_JUMP_THUNK_H

#include <cstdint>

#include "platform/jump_code.h"

namespace hostsim {

#if defined(__i386__) || defined(_M_IX86)
constexpr uint32_t kJumpSize = kRelativeJumpSize;
#else
constexpr uint32_t kJumpSize = kAbsoluteJumpSize;
#endif

// Writes the jump to target at code, kJumpSize bytes.
void WriteJump(uint8_t* code, const void* target);

// A function's code address, whatever its calling convention.
template <typename Function>
const void* CodeOf(Function function) {
    return reinterpret_cast<const void*>(function);
}

}  // namespace hostsim

#endif
