#include "platform/tick_count.h"

#include <dlfcn.h>
#include <time.h>

namespace platform {

uint32_t SystemTickCount::Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Computed in 64 bits, then cut: the counter wraps as GetTickCount does.
    const uint64_t milliseconds =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(milliseconds);
}

uint32_t HostTickCount::Now() {
    // The program's exports do not change: looked up once.
    static const auto hostClock = reinterpret_cast<HostTickCountFunction>(dlsym(RTLD_DEFAULT, kHostTickCountExport));
    if (hostClock != nullptr) return hostClock();
    return SystemTickCount().Now();
}

}  // namespace platform
