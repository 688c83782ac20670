// Reading the console's text ring back as strings, for tests.
#ifndef QUORVEL_TESTS_RING_TEXT_H
#define QUORVEL_TESTS_RING_TEXT_H

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/console/console.h"

// Characters of the line with this line counter, up to its first empty or
// line-end cell; colour codes are left out.
std::string RingLine(const CConsole& console, uint32_t lineCounter);

// The texts printed from the line with this line counter up to the current
// line, wrapped lines joined again.
std::vector<std::string> PrintedSince(const CConsole& console, uint32_t lineCounter);

#endif
