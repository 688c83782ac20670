// The holder program (hook_holder.exe beside this one) as a second process:
// it fills the kernel's shared record and keeps the kernel mapped while
// this process loads it.
#ifndef QUORVEL_TESTS_HOOK_HOLDER_PROCESS_H
#define QUORVEL_TESTS_HOOK_HOLDER_PROCESS_H

#include <windows.h>

#include <cstdint>
#include <string>

class HolderProcess {
public:
    // Starts the holder and waits until the record holds presentOffset and
    // servedProcess (a process id, or "self": the holder's own).
    HolderProcess(const std::string& kernelPath, uint32_t presentOffset, const std::string& servedProcess);
    ~HolderProcess() { Stop(); }
    HolderProcess(const HolderProcess&) = delete;
    HolderProcess& operator=(const HolderProcess&) = delete;

    // Empty once the holder is ready, else what went wrong.
    const std::string& Error() const { return error; }
    // Closes its input; true when it then ends with status 0.
    bool Stop();

private:
    bool Start(const std::string& commandLine);
    void WaitUntilReady(HANDLE ready);

    PROCESS_INFORMATION process{};
    HANDLE input = nullptr;
    std::string error;
};

// The folder of this program, ending in a separator.
std::string ProgramDirectory();

#endif
