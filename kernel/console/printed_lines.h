// Collects what the console prints as text lines, as each line completes.
#ifndef QUORVEL_PRINTED_LINES_H
#define QUORVEL_PRINTED_LINES_H

#include <cstdint>
#include <string>

#include "kernel/console/console.h"

class PrintedLines final : public ILineObserver {
public:
    // With colours, every change of colour is written as '~' and its code.
    explicit PrintedLines(bool colours) : colours(colours) {}

    void OnLineCompleted(const uint16_t* cells, uint32_t width) override;

    // Every printed line completed since the last call, each ended by '\n',
    // wrapped lines joined as the dump file has them.
    std::string TakeCompletedLines();

private:
    const bool colours;
    std::string completed;
    std::string pending;  // a printed line wrapped over more ring lines so far
    uint8_t colour = 0;
};

#endif
