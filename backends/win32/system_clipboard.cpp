#include "backends/win32/system_clipboard.h"

#include <windows.h>

#include <cwchar>

namespace backends {

namespace {

// More than an input line can take; a clipboard of megabytes is not
// converted whole to fill 255 characters.
constexpr size_t kMostCharacters = 4096;

std::string Utf8Of(const wchar_t* text, size_t length) {
    if (length == 0) return "";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    if (size <= 0) return "";
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), &utf8[0], size, nullptr, nullptr);
    return utf8;
}

// The text up to its first line break or the limit; the memory is the
// clipboard's and may end without a NUL where its size says.
std::string FirstLine(HANDLE data) {
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    if (text == nullptr) return "";
    const size_t most = GlobalSize(data) / sizeof(wchar_t);
    size_t length = 0;
    while (length < most && length < kMostCharacters && text[length] != L'\0' && text[length] != L'\r' &&
           text[length] != L'\n')
        ++length;
    std::string line = Utf8Of(text, length);
    GlobalUnlock(data);
    return line;
}

}  // namespace

std::string SystemClipboard::Text() {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(nullptr)) return "";
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    std::string line = data != nullptr ? FirstLine(data) : "";
    CloseClipboard();
    return line;
}

}  // namespace backends
