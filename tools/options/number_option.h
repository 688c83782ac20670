// Whole numbers on the tools' command lines. Decimal digits only: no sign,
// no space, no base prefix. A value is checked against its range while it
// is read, so one too large for its type is refused rather than wrapped
// (4294967297 is not 1).
#ifndef QUORVEL_TOOLS_NUMBER_OPTION_H
#define QUORVEL_TOOLS_NUMBER_OPTION_H

#include <cstdint>

// The number text spells when it lies from lowest to highest; false, with
// value unchanged, for anything else.
bool ParseNumber(const char* text, uint32_t lowest, uint32_t highest, uint32_t& value);

// A size written WxH, each side from lowest to highest; false, with both
// unchanged, for anything else.
bool ParseSize(const char* text, uint32_t lowest, uint32_t highest, uint32_t& width, uint32_t& height);

#endif
