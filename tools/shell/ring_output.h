// Reads what the console printed back out of its ring, as text lines.
#ifndef QUORVEL_SHELL_RING_OUTPUT_H
#define QUORVEL_SHELL_RING_OUTPUT_H

#include <cstdint>
#include <string>

#include "kernel/console/console.h"

class RingOutput {
public:
    // Starts with everything the ring keeps. With colours, every change of
    // colour is written as '~' and its code.
    RingOutput(const CConsole& console, bool colours);

    // Every line completed since the last call, each ended by '\n', wrapped
    // lines joined as the dump file has them. Lines already overwritten in
    // the ring are gone; after a clear or a new geometry, reading starts
    // afresh at the current line.
    std::string TakeCompletedLines();

private:
    const CConsole& console;
    const bool colours;
    uint32_t nextLine;
    uint32_t lineWidth;
    uint32_t lineCount;
};

#endif
