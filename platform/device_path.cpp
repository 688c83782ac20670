#include "platform/device_path.h"

#include <cstddef>
#include <cstring>

namespace platform {

namespace {

constexpr const char* kReservedNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// True when the length characters at text spell name, in any case.
bool Spells(const char* text, size_t length, const char* name) {
    if (std::strlen(name) != length) return false;
    for (size_t i = 0; i < length; ++i)
        if (Upper(text[i]) != name[i]) return false;
    return true;
}

// COM and LPT take a digit, or one of the superscripts 1, 2 and 3 of the
// Windows-1252 code page, which Windows counts as digits here.
bool IsPortNumber(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (c >= '0' && c <= '9') || byte == 0xB9 || byte == 0xB2 || byte == 0xB3;
}

// The device a file name stands for goes up to its first dot or colon,
// without the spaces before them: "nul .txt" and "COM1:" are devices.
bool IsReservedName(const char* name) {
    size_t length = std::strcspn(name, ".:");
    while (length > 0 && name[length - 1] == ' ') --length;
    for (const char* reserved : kReservedNames)
        if (Spells(name, length, reserved)) return true;
    return length == 4 && (Spells(name, 3, "COM") || Spells(name, 3, "LPT")) && IsPortNumber(name[3]);
}

}  // namespace

bool IsDeviceOrNetworkPath(const char* path) {
    if (path == nullptr) return false;
    if (IsSeparator(path[0]) && IsSeparator(path[1])) return true;
    if (IsSeparator(path[0]) && path[1] == '?' && path[2] == '?' && IsSeparator(path[3])) return true;
    const char* name = path;
    for (const char* c = path; *c != '\0'; ++c)
        if (IsSeparator(*c)) name = c + 1;
    // "C:NUL" is the device too.
    if (name == path && name[0] != '\0' && name[1] == ':') name += 2;
    return IsReservedName(name);
}

}  // namespace platform
