/*
 * Checks SystemClipboard::Text against text put on the clipboard the way a copying program does,
 * as UTF-16 under CF_UNICODETEXT. Text returns only the first line, in UTF-8, and cuts a long copy
 * short. It returns an empty string when the clipboard holds no text.
 */
#include "backends/win32/system_clipboard.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Puts text on the clipboard as a program that copies it does.
bool Copy(const std::wstring& text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    // The + 1 copies the terminating null wide character too.
    const size_t size = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    bool placed = false;
    if (memory != nullptr) {
        std::memcpy(GlobalLock(memory), text.c_str(), size);
        GlobalUnlock(memory);
        placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        // Once SetClipboardData succeeds the clipboard owns the memory; only on failure is it
        // freed here.
        if (!placed) GlobalFree(memory);
    }
    CloseClipboard();
    return placed;
}

TEST(SystemClipboardTest, ReadsTheFirstLineInUtf8) {
    backends::SystemClipboard clipboard;
    const struct {
        const wchar_t* copied;
        const char* read;
    } cases[] = {
        {L"give knife", "give knife"},
        {L"1.5\t2\r\nsecond line", "1.5\t2"},
        {L"caf\u00e9 \u20ac", "caf\xc3\xa9 \xe2\x82\xac"},
        {L"", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Copy(c.copied));
        EXPECT_EQ(c.read, clipboard.Text());
    }
    ASSERT_TRUE(Copy(std::wstring(100000, L'x')));
    // 100000 copied characters come back as the first 4096.
    EXPECT_EQ(std::string(4096, 'x'), clipboard.Text());
}

TEST(SystemClipboardTest, AClipboardWithoutTextGivesNothing) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ("", backends::SystemClipboard().Text());
}

}  // namespace
