#include "platform/tick_count.h"

#include <windows.h>

namespace platform {

uint32_t SystemTickCount::Now() { return GetTickCount(); }

uint32_t HostTickCount::Now() {
    // The program's exports do not change: looked up once.
    static const auto hostClock = reinterpret_cast<HostTickCountFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), kHostTickCountExport)));
    if (hostClock != nullptr) return hostClock();
    return GetTickCount();
}

}  // namespace platform
