#include "tools/loader/chain_file.h"

#include <windows.h>

#include "platform/win32/wide_path.h"
#include "tools/launch/launch_error.h"
#include "tools/launch/owned.h"

namespace {

// One path's line comes nowhere near this; a longer file is something else.
constexpr DWORD kMaxChainFileLength = 4096;

// The file's bytes; empty when there is no such file.
std::string ReadChainFile(const std::string& path) {
    const std::wstring widePath = platform::WidePath(path.c_str());
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return "";
    const std::string notRegular = std::string(kChainFile) + " is not a regular file";
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) throw LaunchError(notRegular);
    UniqueHandle file(CreateFileW(widePath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        throw LaunchError("cannot read " + std::string(kChainFile) + ": " + SystemErrorText(GetLastError()));
    }
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) throw LaunchError(notRegular);
    LARGE_INTEGER length = {};
    if (!GetFileSizeEx(file.Get(), &length) || length.QuadPart > kMaxChainFileLength) {
        throw LaunchError(std::string(kChainFile) + " is longer than " + std::to_string(kMaxChainFileLength) +
                          " bytes: it holds one line, a DLL's name");
    }
    std::string text(static_cast<size_t>(length.QuadPart), '\0');
    DWORD read = 0;
    if (!text.empty() && !ReadFile(file.Get(), &text[0], static_cast<DWORD>(text.size()), &read, nullptr)) {
        throw LaunchError("cannot read " + std::string(kChainFile) + ": " + SystemErrorText(GetLastError()));
    }
    text.resize(read);
    return text;
}

// The first line without a byte-order mark or the blanks around it.
std::string FirstLine(const std::string& text) {
    constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
    std::string line = text.substr(0, text.find('\n'));
    if (line.compare(0, 3, kByteOrderMark) == 0) line.erase(0, 3);
    constexpr char kBlanks[] = " \t\r";
    const size_t first = line.find_first_not_of(kBlanks);
    return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

bool IsAbsolute(const std::string& name) {
    return name.find(':') != std::string::npos || name[0] == '\\' || name[0] == '/';
}

}  // namespace

std::string ChainedRuntimePath(const std::string& loaderDirectory) {
    std::string name = FirstLine(ReadChainFile(loaderDirectory + kChainFile));
    if (name.empty()) return "";
    return IsAbsolute(name) ? name : loaderDirectory + name;
}
