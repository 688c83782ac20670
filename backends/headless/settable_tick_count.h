// A millisecond counter that moves only when it is set: for tests, and for
// the headless shell, whose frames are scripted.
#ifndef QUORVEL_SETTABLE_TICK_COUNT_H
#define QUORVEL_SETTABLE_TICK_COUNT_H

#include <cstdint>

#include "platform/tick_count.h"

namespace backends {

class SettableTickCount final : public platform::ITickCount {
public:
    uint32_t Now() override { return now; }
    uint32_t now = 0;
};

}  // namespace backends

#endif
