// Tab completion of the plugin's arguments: the names of a table (weapons,
// properties, and the model aliases' variant), and file names. Each lists
// what matches under a heading, then completes the argument to what all
// matches share.
#ifndef QUORVEL_PLUGIN_COMPLETION_H
#define QUORVEL_PLUGIN_COMPLETION_H

#include <cstdint>

#include "quorvel/types.h"

namespace parlow {

// Completes argument argumentIndex from names; the prefix compares byte for
// byte and keeps at most 255 characters.
void CompleteFromTable(int32_t argumentIndex, const char* const* names, uint32_t count, const char* heading);
// The model aliases' variant: the prefix compares letters without regard to
// case and keeps at most 129 characters.
void CompleteFromAliases(int32_t argumentIndex, const char* const* names, uint32_t count);
// Completes the first argument from the files whose names begin with it.
void QUORVEL_CDECL CompleteFileName(int32_t argumentIndex);

}  // namespace parlow

#endif
