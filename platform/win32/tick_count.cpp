#include "platform/tick_count.h"

#include <windows.h>

namespace platform {

uint32_t SystemTickCount::Now() { return GetTickCount(); }

}  // namespace platform
