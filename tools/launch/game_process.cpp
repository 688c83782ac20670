#include "tools/launch/game_process.h"

#include "platform/win32/wide_path.h"
#include "tools/launch/command_line.h"
#include "tools/launch/launch_error.h"
#include "tools/launch/module_snapshot.h"

namespace {

constexpr DWORD kPollMilliseconds = 20;

}  // namespace

GameProcess::GameProcess(const GameFile& game, const std::vector<std::string>& arguments) : game_(game) {
    std::wstring commandLine = platform::WidePath(GameCommandLine(game.path, arguments).c_str());
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(platform::WidePath(game.path.c_str()).c_str(), &commandLine[0], nullptr, nullptr, FALSE,
                        CREATE_SUSPENDED, nullptr, platform::WidePath(game.directory.c_str()).c_str(), &startup,
                        &started)) {
        throw LaunchError("cannot start " + game.path + ": " + SystemErrorText(GetLastError()));
    }
    process_.Reset(started.hProcess);
    thread_.Reset(started.hThread);
    id_ = started.dwProcessId;
}

void GameProcess::Resume() {
    if (ResumeThread(thread_.Get()) == static_cast<DWORD>(-1)) {
        DWORD error = GetLastError();
        TerminateProcess(process_.Get(), 1);
        throw LaunchError("cannot resume " + game_.name + ": " + SystemErrorText(error));
    }
}

void GameProcess::WaitForModule(const std::string& moduleName, uint32_t milliseconds) const {
    DWORD start = GetTickCount();
    for (;;) {
        if (ProcessHasModule(id_, moduleName)) return;
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds) {
            throw LaunchError(game_.name + " has not loaded " + moduleName + " within " +
                              std::to_string(milliseconds) +
                              " ms and runs on without the console (raise --wait-ms if it starts slowly; "
                              "if it starts another program, launch that one)");
        }
        DWORD wait = milliseconds - elapsed < kPollMilliseconds ? milliseconds - elapsed : kPollMilliseconds;
        if (WaitForSingleObject(process_.Get(), wait) == WAIT_OBJECT_0) {
            DWORD exitCode = 0;
            GetExitCodeProcess(process_.Get(), &exitCode);
            throw LaunchError(game_.name + " exited (code " + std::to_string(exitCode) + ") before it loaded " +
                              moduleName);
        }
    }
}
