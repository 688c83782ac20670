#include "backends/win32/thread_message_box.h"

#include <windows.h>

namespace backends {

namespace {

// The box's answer becomes the thread's exit code.
DWORD WINAPI ShowBox(void* text) {
    return static_cast<DWORD>(MessageBoxA(nullptr, static_cast<const char*>(text), "Veltrane Error", MB_ICONERROR));
}

}  // namespace

void ThreadMessageBox::Show(const char* text) {
    HANDLE thread = CreateThread(nullptr, 0, ShowBox, const_cast<char*>(text), 0, nullptr);
    if (thread != nullptr) CloseHandle(thread);
}

}  // namespace backends
