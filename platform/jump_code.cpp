/*
 * Encodes and reads back x86 jumps: the 5-byte E9 rel32 jump, and the 14-byte FF 25 jump through
 * the 8 bytes after it. JumpDestination decodes a relative jump and, with 64-bit addresses,
 * follows it on through an absolute jump found at its destination.
 */
#include "platform/jump_code.h"

#include <cstring>
#include <limits>

#include "platform/memory_access.h"

namespace {

// FF 25 with a zero displacement makes the jump read its target from the 8 bytes right after these
// 6.
constexpr uint8_t kAbsoluteJumpOpcode[6] = {0xFF, 0x25, 0x00, 0x00, 0x00, 0x00};

}  // namespace

bool EncodeRelativeJump(uint8_t code[kRelativeJumpSize], const void* at, const void* target) {
    // Measured from the end of the instruction, modulo the address size.
    const uintptr_t distance = reinterpret_cast<uintptr_t>(target) - (reinterpret_cast<uintptr_t>(at) + kRelativeJumpSize);
    if constexpr (sizeof(uintptr_t) > 4) {
        // The wrapped difference is read as signed: at 0x1000 to 0x0F00, 0x0F00 - 0x1005 gives
        // -0x105, which fits.
        const auto signedDistance = static_cast<int64_t>(distance);
        if (signedDistance < std::numeric_limits<int32_t>::min() || signedDistance > std::numeric_limits<int32_t>::max())
            return false;
    }
    // Keeping the low 32 bits gives the two's complement form of a negative distance.
    const auto displacement = static_cast<uint32_t>(distance);
    code[0] = 0xE9;
    std::memcpy(code + 1, &displacement, 4);
    return true;
}

void EncodeAbsoluteJump(uint8_t code[kAbsoluteJumpSize], const void* target) {
    const uint64_t absolute = reinterpret_cast<uintptr_t>(target);
    std::memcpy(code, kAbsoluteJumpOpcode, sizeof kAbsoluteJumpOpcode);
    std::memcpy(code + sizeof kAbsoluteJumpOpcode, &absolute, 8);
}

const void* JumpDestination(const uint8_t* code) {
    if (!platform::IsReadableMemory(code, kRelativeJumpSize) || code[0] != 0xE9) return nullptr;
    int32_t displacement = 0;
    std::memcpy(&displacement, code + 1, 4);
    // The displacement is sign-extended, so a negative one wraps back below code.
    const auto* destination = reinterpret_cast<const uint8_t*>(reinterpret_cast<uintptr_t>(code) + kRelativeJumpSize +
                                                                static_cast<uintptr_t>(static_cast<intptr_t>(displacement)));
    // With 32-bit addresses, or when the destination cannot be read or is not the absolute form,
    // the relative destination is the answer.
    if (sizeof(uintptr_t) < 8 || !platform::IsReadableMemory(destination, kAbsoluteJumpSize) ||
        std::memcmp(destination, kAbsoluteJumpOpcode, sizeof kAbsoluteJumpOpcode) != 0)
        return destination;
    uint64_t absolute = 0;
    std::memcpy(&absolute, destination + sizeof kAbsoluteJumpOpcode, 8);
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(absolute));
}
