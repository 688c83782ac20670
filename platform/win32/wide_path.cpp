/*
 * Converts between the program's narrow strings and the UTF-16 Windows wants. Both functions size
 * the output with one call and convert with a second, then drop the terminator that the -1 length
 * makes the API write.
 */
#include "platform/win32/wide_path.h"

#include <windows.h>

namespace platform {

namespace {

std::wstring Widen(UINT codePage, DWORD flags, const char* text) {
    const int length = MultiByteToWideChar(codePage, flags, text, -1, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(codePage, flags, text, -1, &wide[0], length) != length) return std::wstring();
    wide.resize(static_cast<size_t>(length) - 1);
    return wide;
}

}  // namespace

std::wstring WidePath(const char* path) {
    if (path == nullptr) return std::wstring();
    std::wstring wide = Widen(CP_UTF8, MB_ERR_INVALID_CHARS, path);
    // Only non-empty text that fails strict UTF-8 falls back to the ANSI code page, since an empty
    // string converts to an empty result legitimately.
    return wide.empty() && path[0] != '\0' ? Widen(CP_ACP, 0, path) : wide;
}

std::string Utf8Name(const wchar_t* name) {
    if (name == nullptr) return std::string();
    const int length = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, name, -1, &text[0], length, nullptr, nullptr) != length) return std::string();
    text.resize(static_cast<size_t>(length) - 1);
    return text;
}

}  // namespace platform
