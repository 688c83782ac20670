// The loader's half of the hook tests, as a second process: it maps the
// kernel, fills the kernel's shared record and keeps it mapped (the record
// lives only while some process maps the kernel) until its standard input
// closes.
// Usage: hook_holder KERNEL PRESENT_OFFSET PROCESS_ID|self READY_EVENT
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/launch/launch_error.h"
#include "tools/launch/local_kernel.h"

namespace {

uint32_t ServedProcess(const char* argument) {
    if (std::strcmp(argument, "self") == 0) return GetCurrentProcessId();
    return static_cast<uint32_t>(std::strtoul(argument, nullptr, 0));
}

bool SignalReady(const char* eventName) {
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName);
    const bool signalled = ready != nullptr && SetEvent(ready);
    if (ready != nullptr) CloseHandle(ready);
    return signalled;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: hook_holder KERNEL PRESENT_OFFSET PROCESS_ID|self READY_EVENT\n", stderr);
        return 2;
    }
    try {
        const LocalKernel kernel(argv[1], "name the kernel");
        kernel.SetHookInfo(static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 0)), 0, ServedProcess(argv[3]));
        if (!SignalReady(argv[4])) throw LaunchError(std::string("cannot signal ") + argv[4]);
        while (std::fgetc(stdin) != EOF) {
        }
    } catch (const LaunchError& error) {
        std::fprintf(stderr, "hook_holder: %s\n", error.what());
        return 1;
    }
    return 0;
}
