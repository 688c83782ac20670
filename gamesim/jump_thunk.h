// A jump written into game memory so that a call there lands in one of the
// simulator's functions: a relative jump on i386, which reaches everywhere,
// and an absolute one on x86-64, where the target lies beyond ±2 GB.
#ifndef QUORVEL_GAMESIM_JUMP_THUNK_H
#define QUORVEL_GAMESIM_JUMP_THUNK_H

#include <cstdint>

#include "gamedata/game_calls.h"
#include "platform/jump_code.h"

namespace gamesim {

constexpr uint32_t kJumpSize = gamedata::kI386 ? kRelativeJumpSize : kAbsoluteJumpSize;

// Writes the jump to target at code, kJumpSize bytes.
void WriteJump(uint8_t* code, const void* target);

// A function's code address, whatever its calling convention.
template <typename Function>
const void* CodeOf(Function function) {
    return reinterpret_cast<const void*>(function);
}

}  // namespace gamesim

#endif
