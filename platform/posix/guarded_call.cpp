/*
 * Faults are not contained here: CallGuarded runs code directly and returns true.
 */
#include "platform/guarded_call.h"

namespace platform {

bool FaultsAreContained() { return false; }

bool CallGuarded(void (*code)(void*), void* context, Fault&) {
    code(context);
    return true;
}

}  // namespace platform
