// The message texts of the command system's result codes.
#ifndef QUORVEL_ERROR_TEXT_H
#define QUORVEL_ERROR_TEXT_H

#include "quorvel/iconsole.h"
#include "quorvel/types.h"

// Size of the buffer the kernel's own reporters format a message into.
enum { kErrorMessageSize = 128 };

// The message text of code; "Invalid Error Code!" for 9 and for any value
// that is not a code.
const char* ErrorText(CmdError code);

// Exported by the kernel: copies the message of code into buffer, cut to
// size - 1 characters and NUL-terminated. Does nothing without a buffer.
extern "C" void QUORVEL_CDECL VFormatMessage(CmdError code, char* buffer, uint32_t size);

// How every runner of lines reports one that failed: "message (line)", with
// an empty line for none.
void PrintFailedLine(IConsole& console, CmdError code, const char* line);

#endif
