// Shares a program's scripted clock with the plugins it loads: the program
// exports it by the name platform::HostTickCount looks for. Only programs
// that script time (the shell, the tests) link this.
#ifndef QUORVEL_EXPORTED_TICK_COUNT_H
#define QUORVEL_EXPORTED_TICK_COUNT_H

#include "platform/tick_count.h"

namespace backends {

// From now on the export reads clock (null: 0). The clock must outlive its use.
void ExportTickCount(platform::ITickCount* clock);

}  // namespace backends

#endif
