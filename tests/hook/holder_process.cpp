/*
 * Starts hook_holder.exe from this program's folder with the kernel path, the Present offset, the
 * served process and a named event. It then blocks until the holder sets the event, exits, or 30 s
 * pass. The holder's standard input is a pipe whose write end this object keeps. Stop closes that
 * end and waits up to 10 s for the holder to exit, terminating it otherwise. Each failure is
 * written to error, and the constructor runs Start and then WaitUntilReady only if Start
 * succeeded.
 */
#include "tests/hook/holder_process.h"

#include <cstdio>
#include <vector>

namespace {

// Loading the kernel and filling the record take well under a second.
constexpr DWORD kReadyWaitMs = 30000;
// How long Stop waits for the holder to exit after its input closes.
constexpr DWORD kExitWaitMs = 10000;

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

}  // namespace

std::string ProgramDirectory() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // A truncated path, where length equals the buffer size, counts as empty; find_last_of then
    // gives npos, npos + 1 wraps to 0, and the result is "".
    const std::string program(path, length < sizeof path ? length : 0);
    return program.substr(0, program.find_last_of("\\/") + 1);
}

HolderProcess::HolderProcess(const std::string& kernelPath, uint32_t presentOffset, const std::string& servedProcess) {
    char eventName[64];
    // The event name carries this process's id, so hosts running at once do not share an event.
    std::snprintf(eventName, sizeof eventName, "Local\\quorvel-hook-ready-%lu", GetCurrentProcessId());
    // A manual-reset event that starts unset, so a signal given before the wait begins still
    // counts.
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, eventName);
    if (ready == nullptr) {
        error = "cannot create the event " + std::string(eventName);
        return;
    }
    const std::string commandLine = Quoted(ProgramDirectory() + "hook_holder.exe") + ' ' + Quoted(kernelPath) + ' ' +
                                    std::to_string(presentOffset) + ' ' + servedProcess + ' ' + eventName;
    if (Start(commandLine)) WaitUntilReady(ready);
    CloseHandle(ready);
}

// Its standard input is a pipe whose end only this process holds: closing
// it, or this process ending, lets the holder go.
bool HolderProcess::Start(const std::string& commandLine) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE inputRead = nullptr;
    if (!CreatePipe(&inputRead, &input, &inherited, 0)) {
        error = "cannot make the holder's input pipe";
        return false;
    }
    // Only the read end is inherited; if the holder also inherited the write end, it would keep
    // its own input open and never read EOF.
    SetHandleInformation(input, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inputRead;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    const bool started =
        CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    // The holder has its own copy now; closing ours leaves the write end in input as the only
    // thing keeping the pipe open.
    CloseHandle(inputRead);
    if (!started) error = "cannot start " + commandLine;
    return started;
}

void HolderProcess::WaitUntilReady(HANDLE ready) {
    HANDLE events[] = {ready, process.hProcess};
    // Index 0 is the ready event and index 1 is the holder's exit; a timeout or a failed wait both
    // give the 30 s message.
    const DWORD waited = WaitForMultipleObjects(2, events, FALSE, kReadyWaitMs);
    if (waited == WAIT_OBJECT_0 + 1)
        error = "the holder ended before it was ready";
    else if (waited != WAIT_OBJECT_0)
        error = "the holder was not ready within 30 s";
}

bool HolderProcess::Stop() {
    if (input != nullptr) CloseHandle(input);
    input = nullptr;
    if (process.hProcess == nullptr) return false;
    DWORD status = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, kExitWaitMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    // Still STILL_ACTIVE means the wait timed out, so the holder is killed and Stop returns false.
    if (status == STILL_ACTIVE) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    // Clearing the handles lets a second Stop, such as the destructor's after an explicit one,
    // return false without closing handles twice.
    process = PROCESS_INFORMATION{};
    return status == 0;
}
