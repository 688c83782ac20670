/*
 * Holds one process-wide clock pointer that ExportTickCount sets and the exported C function
 * reads, for plugins that look the function up by name.
 */
#include "backends/headless/exported_tick_count.h"

#include <cstdint>

#if defined(_WIN32)
#define QUORVEL_PROGRAM_EXPORT __declspec(dllexport)
#else
#define QUORVEL_PROGRAM_EXPORT __attribute__((visibility("default")))
#endif

namespace {

platform::ITickCount* exportedClock = nullptr;

}  // namespace

// The name must match platform::kHostTickCountExport.
extern "C" QUORVEL_PROGRAM_EXPORT uint32_t QuorvelTickCount() {
    // With no clock set yet, the export answers 0.
    return exportedClock != nullptr ? exportedClock->Now() : 0;
}

namespace backends {

void ExportTickCount(platform::ITickCount* clock) { exportedClock = clock; }

}  // namespace backends
