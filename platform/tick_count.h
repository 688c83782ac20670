// The platform's millisecond counter, the clock of key repeat and of the
// cursor blink.
#ifndef QUORVEL_PLATFORM_TICK_COUNT_H
#define QUORVEL_PLATFORM_TICK_COUNT_H

#include <cstdint>

namespace platform {

// Milliseconds from an arbitrary start, wrapping at 2^32 (about 49.7 days):
// compare two readings only by their unsigned 32-bit difference.
class ITickCount {
public:
    virtual uint32_t Now() = 0;

protected:
    ~ITickCount() = default;
};

// The system's counter: GetTickCount on Windows, the monotonic clock elsewhere.
class SystemTickCount final : public ITickCount {
public:
    uint32_t Now() override;
};

// The clock of the program this code runs in, for a plugin: the program's
// exported kHostTickCountExport when it has one (the headless shell and the
// tests, whose time is scripted and shared with the kernel), else the
// system's counter, as in the game.
class HostTickCount final : public ITickCount {
public:
    uint32_t Now() override;
};

using HostTickCountFunction = uint32_t (*)();
constexpr const char* kHostTickCountExport = "QuorvelTickCount";

}  // namespace platform

#endif
