#include <windows.h>

#include <iterator>

#include "platform/report_file.h"
#include "platform/win32/user_folder.h"
#include "platform/win32/wide_path.h"

namespace platform {

// The environment names it on every Windows since Vista and under Wine;
// asking the shell would add a DLL to the imports of the loader.
std::string UserFolder() {
    wchar_t folder[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return "";
    const std::string directory = Utf8Name(folder) + "\\Quorvel";
    CreateDirectoryW(WidePath(directory.c_str()).c_str(), nullptr);
    return directory + "\\";
}

std::vector<std::string> ReportFolders() {
    std::vector<std::string> folders;
    wchar_t program[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, program, std::size(program));
    if (length != 0 && length < std::size(program)) {
        const std::string path = Utf8Name(program);
        folders.push_back(path.substr(0, path.find_last_of("\\/") + 1));
    }
    const std::string user = UserFolder();
    if (!user.empty()) folders.push_back(user);
    return folders;
}

void TellDebugger(const std::string& text) { OutputDebugStringW(WidePath(text.c_str()).c_str()); }

}  // namespace platform
