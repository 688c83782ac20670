// File-name completion of a typed argument, as the console's own commands
// and the game plugin's complete a file argument: lists on a console the
// files whose names begin with it (under "Files:", then the count), each
// quoted with the directory part exactly as typed, and completes the
// argument to what they share, quoted; a shared part that ends in a
// directory separator stays open for typing on. Names compare as the
// Windows file search matches them, without regard to case.
#ifndef QUORVEL_TEXT_FILE_NAME_COMPLETION_H
#define QUORVEL_TEXT_FILE_NAME_COMPLETION_H

#include "quorvel/iconsole.h"

namespace text {

// typed may be null (nothing typed); at most 255 characters of it count.
void CompleteFileName(IConsole& console, const char* typed);

}  // namespace text

#endif
