#include "hostsim/jump_thunk.h"

#include "platform/jump_code.h"

namespace hostsim {

void WriteJump(uint8_t* code, const void* target) {
#if defined(__i386__) || defined(_M_IX86)
    EncodeRelativeJump(code, code, target);  // reaches everywhere with 32-bit addresses
#else
    EncodeAbsoluteJump(code, target);
#endif
}

}  // namespace hostsim
