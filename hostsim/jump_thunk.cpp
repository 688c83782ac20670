#include "hostsim/jump_thunk.h"

#include <cstring>

namespace hostsim {

void WriteJump(uint8_t* code, const void* target) {
    const auto to = reinterpret_cast<uintptr_t>(target);
#if defined(__i386__) || defined(_M_IX86)
    // jmp rel32, measured from the end of the instruction
    const uint32_t displacement = static_cast<uint32_t>(to - (reinterpret_cast<uintptr_t>(code) + kJumpSize));
    code[0] = 0xE9;
    std::memcpy(code + 1, &displacement, 4);
#else
    // jmp qword [rip + 0], the target right behind it
    const uint8_t jump[6] = {0xFF, 0x25, 0x00, 0x00, 0x00, 0x00};
    const uint64_t absolute = to;
    std::memcpy(code, jump, sizeof jump);
    std::memcpy(code + sizeof jump, &absolute, 8);
#endif
}

}  // namespace hostsim
