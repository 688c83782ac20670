#include "gamesim/jump_thunk.h"

namespace gamesim {

void WriteJump(uint8_t* code, const void* target) {
    if constexpr (gamedata::kI386) EncodeRelativeJump(code, code, target);  // reaches everywhere with 32-bit addresses
    else EncodeAbsoluteJump(code, target);
}

}  // namespace gamesim
