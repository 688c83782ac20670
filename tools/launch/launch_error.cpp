#include "tools/launch/launch_error.h"

#include <cstdio>

#include "platform/win32/wide_path.h"

std::string SystemErrorText(DWORD code) {
    // Wide, so the log's UTF-8 spells a localized system's text too.
    wchar_t text[512] = {};
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, 512, nullptr);
    std::string result = platform::Utf8Name(text);
    // The system's texts end in a line break, some in a full stop too.
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == '.')) {
        result.pop_back();
    }
    char number[32];
    std::snprintf(number, sizeof number, "error %lu", static_cast<unsigned long>(code));
    return result.empty() ? number : result + " (" + number + ")";
}
