// The newest printed lines, kept with the time they were printed, for the
// renderer to show at the top of the screen for a while when the console is
// closed: what a bound key prints is seen without opening the console.
#ifndef QUORVEL_NOTIFY_LINES_H
#define QUORVEL_NOTIFY_LINES_H

#include <cstdint>

#include "kernel/console/console.h"
#include "platform/tick_count.h"

class NotifyLines final : public ILineObserver {
public:
    static constexpr uint32_t kMostLines = 16;
    static constexpr uint32_t kMostCells = 256;

    // Keeps count lines (at most kMostLines) for milliseconds each; next, when
    // set, hears of every line after them.
    NotifyLines(uint32_t count, uint32_t milliseconds, platform::ITickCount& clock, ILineObserver* next);

    void OnLineCompleted(const uint16_t* cells, uint32_t width) override;

    // True while a kept line is still to be shown: one comparison, so a
    // frame without lines to show costs nothing more.
    bool Showing() const { return stored > 0 && clock.Now() - printedAt[Slot(stored - 1)] < milliseconds; }
    // Calls draw(cells, width) for each line still shown, oldest first.
    template <typename Draw>
    void ForEachShown(Draw draw) const;

private:
    uint32_t Slot(uint64_t line) const { return static_cast<uint32_t>(line % count); }

    const uint32_t count;
    const uint32_t milliseconds;
    platform::ITickCount& clock;
    ILineObserver* const next;
    uint64_t stored = 0;  // lines kept since the start; the newest is stored - 1
    uint16_t cells[kMostLines][kMostCells] = {};
    uint32_t widths[kMostLines] = {};
    uint32_t printedAt[kMostLines] = {};
};

template <typename Draw>
void NotifyLines::ForEachShown(Draw draw) const {
    const uint32_t now = clock.Now();
    const uint64_t first = stored > count ? stored - count : 0;
    for (uint64_t line = first; line < stored; ++line)
        if (now - printedAt[Slot(line)] < milliseconds) draw(cells[Slot(line)], widths[Slot(line)]);
}

#endif
