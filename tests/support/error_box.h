// The kernel's fatal-error box, shown on a thread of this process.
#ifndef QUORVEL_TESTS_ERROR_BOX_H
#define QUORVEL_TESTS_ERROR_BOX_H

#include <windows.h>

#include <string>

// This process's window titled "Veltrane Error", waited for up to
// milliseconds; null when none came.
HWND WaitForErrorBox(DWORD milliseconds);
// The box's message.
std::string ErrorBoxText(HWND box);
// Closes the box; true when it is gone within a few seconds.
bool CloseErrorBox(HWND box);

#endif
