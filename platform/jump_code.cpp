#include "platform/jump_code.h"

#include <cstring>
#include <limits>

bool EncodeRelativeJump(uint8_t code[kRelativeJumpSize], const void* at, const void* target) {
    // Measured from the end of the instruction, modulo the address size.
    const uintptr_t distance = reinterpret_cast<uintptr_t>(target) - (reinterpret_cast<uintptr_t>(at) + kRelativeJumpSize);
    if constexpr (sizeof(uintptr_t) > 4) {
        const auto signedDistance = static_cast<int64_t>(distance);
        if (signedDistance < std::numeric_limits<int32_t>::min() || signedDistance > std::numeric_limits<int32_t>::max())
            return false;
    }
    const auto displacement = static_cast<uint32_t>(distance);
    code[0] = 0xE9;
    std::memcpy(code + 1, &displacement, 4);
    return true;
}

void EncodeAbsoluteJump(uint8_t code[kAbsoluteJumpSize], const void* target) {
    const uint8_t jump[6] = {0xFF, 0x25, 0x00, 0x00, 0x00, 0x00};
    const uint64_t absolute = reinterpret_cast<uintptr_t>(target);
    std::memcpy(code, jump, sizeof jump);
    std::memcpy(code + sizeof jump, &absolute, 8);
}
