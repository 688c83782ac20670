/* Quorvel plugin SDK: the text of a CmdError, as the console words it.
 *
 * Zelkor.dll exports
 *     void __cdecl VFormatMessage(CmdError code, char* buffer, uint32_t size);
 * which copies the message of code ("Cmd/Cvar not found!"...) into buffer,
 * cut to size - 1 characters and NUL-terminated. A plugin finds it at run
 * time, in the kernel loaded into the game, with QuorvelFormatError below;
 * where there is no such kernel (the console without the game) it writes
 * "Error N" instead. */
#ifndef QUORVEL_FORMAT_ERROR_H
#define QUORVEL_FORMAT_ERROR_H

#include <stdio.h>

#include "quorvel/types.h"

#if defined(_WIN32)
#include <windows.h>
#endif

typedef void (QUORVEL_CDECL* VFormatMessageFunction)(CmdError code, char* buffer, uint32_t size);

static inline VFormatMessageFunction QuorvelFindFormatMessage(void) {
#if defined(_WIN32)
    HMODULE kernel = GetModuleHandleA("Zelkor.dll");
    return kernel != NULL ? (VFormatMessageFunction)(void*)GetProcAddress(kernel, "VFormatMessage") : NULL;
#else
    return NULL;
#endif
}

static inline void QuorvelFormatError(CmdError code, char* buffer, uint32_t size) {
    VFormatMessageFunction format = QuorvelFindFormatMessage();
    if (buffer == NULL || size == 0) return;
    if (format != NULL) format(code, buffer, size);
    else snprintf(buffer, size, "Error %d", (int)code);
}

#endif
