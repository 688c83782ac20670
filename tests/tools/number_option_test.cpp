/*
 * Checks that ParseNumber takes only plain decimal digits: leading zeros are allowed, but no sign,
 * space or hex prefix. The result must lie within lowest and highest, both inclusive, and anything
 * past 32 bits is rejected instead of wrapped. ParseSize takes two such numbers joined by a
 * lowercase 'x'. On failure both leave their outputs as they were.
 */
#include "tools/options/number_option.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(NumberOption, DigitsWithinTheirRange) {
    const struct {
        const char* text;
        uint32_t lowest, highest;
        bool parsed;
        uint32_t value;
    } cases[] = {
        {"0", 0, 10, true, 0},
        {"10", 0, 10, true, 10},
        {"007", 0, 10, true, 7},
        {"4294967295", 0, UINT32_MAX, true, UINT32_MAX},
        {"4294967296", 0, UINT32_MAX, false, 0},
        {"4294967297", 1, UINT32_MAX, false, 0},  // 1 if it wrapped
        {"99999999999999999999999", 0, UINT32_MAX, false, 0},
        {"11", 0, 10, false, 0},
        {"0", 1, 10, false, 0},
        {"", 0, 10, false, 0},
        {"-1", 0, UINT32_MAX, false, 0},
        {"+1", 0, 10, false, 0},
        {" 1", 0, 10, false, 0},
        {"1 ", 0, 10, false, 0},
        {"0x10", 0, 100, false, 0},
    };
    for (const auto& c : cases) {
        // 12345 lies outside every expected value, so seeing it after a failed parse shows the
        // output was left alone.
        uint32_t value = 12345;
        EXPECT_EQ(c.parsed, ParseNumber(c.text, c.lowest, c.highest, value)) << c.text;
        EXPECT_EQ(c.parsed ? c.value : 12345u, value) << c.text;
    }
}

TEST(NumberOption, SizesAreTwoNumbersAroundAnX) {
    const struct {
        const char* text;
        bool parsed;
        uint32_t width, height;
    } cases[] = {
        {"1024x768", true, 1024, 768},
        {"1x8192", true, 1, 8192},
        {"4294967297x600", false, 0, 0},
        {"600x4294967297", false, 0, 0},
        {"8193x600", false, 0, 0},
        {"0x600", false, 0, 0},
        {"1024", false, 0, 0},
        {"1024x", false, 0, 0},
        {"x768", false, 0, 0},
        {"1024x768x", false, 0, 0},
        {"1024X768", false, 0, 0},
        {"1024x-768", false, 0, 0},
    };
    for (const auto& c : cases) {
        uint32_t width = 1, height = 2;
        // 4294967297 wraps to 1, which would pass the range of 1 to 8192, so those rows show
        // overflow is caught on either side of the 'x'.
        EXPECT_EQ(c.parsed, ParseSize(c.text, 1, 8192, width, height)) << c.text;
        EXPECT_EQ(c.parsed ? c.width : 1u, width) << c.text;
        EXPECT_EQ(c.parsed ? c.height : 2u, height) << c.text;
    }
    uint32_t width = 1, height = 2;
    EXPECT_FALSE(ParseSize(nullptr, 1, 8192, width, height));
}

}  // namespace
