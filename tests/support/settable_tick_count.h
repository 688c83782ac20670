// A millisecond counter that moves only when the test sets it.
#ifndef QUORVEL_TESTS_SETTABLE_TICK_COUNT_H
#define QUORVEL_TESTS_SETTABLE_TICK_COUNT_H

#include <cstdint>

#include "platform/tick_count.h"

class SettableTickCount final : public platform::ITickCount {
public:
    uint32_t Now() override { return now; }

    uint32_t now = 0;
};

#endif
