/*
 * Reads unsigned decimal numbers and WxH sizes from command-line text, checking the bounds digit
 * by digit. ParseNumber and ParseSize both hand a character range to ParseDigits, which writes its
 * result only on success, so the caller's values stay unchanged whenever text is refused.
 */
#include "tools/options/number_option.h"

#include <cstring>

namespace {

// The digits from text up to end, as ParseNumber reads them.
bool ParseDigits(const char* text, const char* end, uint32_t lowest, uint32_t highest, uint32_t& value) {
    // An empty range, as in "" or the width of "x768", is refused.
    if (text == end) return false;
    uint64_t number = 0;
    for (const char* digit = text; digit != end; ++digit) {
        if (*digit < '0' || *digit > '9') return false;
        // Stopping past highest keeps the sum far from overflowing.
        number = number * 10 + static_cast<uint64_t>(*digit - '0');
        // Since number never exceeds highest, which is at most 4294967295, before a multiply, it
        // stays far inside 64 bits; with highest 100, "1000" fails at its fourth digit.
        if (number > highest) return false;
    }
    if (number < lowest) return false;
    value = static_cast<uint32_t>(number);
    return true;
}

}  // namespace

bool ParseNumber(const char* text, uint32_t lowest, uint32_t highest, uint32_t& value) {
    return text != nullptr && ParseDigits(text, text + std::strlen(text), lowest, highest, value);
}

bool ParseSize(const char* text, uint32_t lowest, uint32_t highest, uint32_t& width, uint32_t& height) {
    const char* cross = text != nullptr ? std::strchr(text, 'x') : nullptr;
    uint32_t w = 0, h = 0;
    // strchr takes the first 'x', so "10x20x30" leaves "20x30" for the height, which its second
    // 'x' refuses.
    if (cross == nullptr || !ParseDigits(text, cross, lowest, highest, w) || !ParseNumber(cross + 1, lowest, highest, h))
        return false;
    // Both sides are written only after both parse, so a bad height leaves width untouched too.
    width = w;
    height = h;
    return true;
}
