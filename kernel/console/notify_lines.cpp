/*
 * Copies each completed line into a ring slot picked by its running number and stamps it with the
 * clock. It then passes the line on to next.
 */
#include "kernel/console/notify_lines.h"

#include <cstring>

NotifyLines::NotifyLines(uint32_t count, uint32_t milliseconds, platform::ITickCount& clock, ILineObserver* next)
    : count(count == 0 ? 1 : count < kMostLines ? count : kMostLines),
      milliseconds(milliseconds),
      clock(clock),
      next(next) {}

void NotifyLines::OnLineCompleted(const uint16_t* lineCells, uint32_t width) {
    const uint32_t slot = Slot(stored++);
    // Cells past kMostCells are not kept, though next still gets the whole width.
    widths[slot] = width < kMostCells ? width : kMostCells;
    std::memcpy(cells[slot], lineCells, widths[slot] * sizeof(uint16_t));
    printedAt[slot] = clock.Now();
    if (next != nullptr) next->OnLineCompleted(lineCells, width);
}
