/*
 * Checks the key-name lookup used for binding. FindScanCode turns a name into a scan code without
 * regard to case, and KeyNameTable lists the bindable keys. The expected table is typed out
 * separately, so the lookup, the table size and the uniqueness of names and codes are all checked
 * against it. Unknown, padded, modifier-only and non-ASCII names must give no value.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "kernel/cmdsystem/key_names.h"

namespace {

struct NamedKey {
    const char* name;
    uint32_t scanCode;
};

// The bindable keys, typed out apart from the kernel's table.
const NamedKey kExpected[] = {
    {"^", 0x29}, {"1", 0x02}, {"2", 0x03}, {"3", 0x04}, {"4", 0x05}, {"5", 0x06}, {"6", 0x07},
    {"7", 0x08}, {"8", 0x09}, {"9", 0x0A}, {"0", 0x0B}, {"NUM1", 0x4F}, {"NUM2", 0x50}, {"NUM3", 0x51},
    {"NUM4", 0x4B}, {"NUM5", 0x4C}, {"NUM6", 0x4D}, {"NUM7", 0x47}, {"NUM8", 0x48}, {"NUM9", 0x49},
    {"NUM0", 0x52}, {"NUM+", 0x4E}, {"NUM-", 0x4A}, {"NUM*", 0x37}, {"NUM/", 0xB5}, {"NUM,", 0x53},
    {"NUMENTER", 0x9C}, {"NUMLOCK", 0x45}, {"F1", 0x3B}, {"F2", 0x3C}, {"F3", 0x3D}, {"F4", 0x3E},
    {"F5", 0x3F}, {"F6", 0x40}, {"F7", 0x41}, {"F8", 0x42}, {"F9", 0x43}, {"F10", 0x44}, {"F11", 0x57},
    {"F12", 0x58}, {"A", 0x1E}, {"B", 0x30}, {"C", 0x2E}, {"D", 0x20}, {"E", 0x12}, {"F", 0x21},
    {"G", 0x22}, {"H", 0x23}, {"I", 0x17}, {"J", 0x24}, {"K", 0x25}, {"L", 0x26}, {"M", 0x32},
    {"N", 0x31}, {"O", 0x18}, {"P", 0x19}, {"Q", 0x10}, {"R", 0x13}, {"S", 0x1F}, {"T", 0x14},
    {"U", 0x16}, {"V", 0x2F}, {"W", 0x11}, {"X", 0x2D}, {"Y", 0x15}, {"Z", 0x2C}, {"LSHIFT", 0x2A},
    {"RSHIFT", 0x36}, {"ENTER", 0x1C}, {"SPACE", 0x39}, {"TAB", 0x0F}, {"ESC", 0x01}, {"BACKSPACE", 0x0E},
    {"SCROLL", 0x46}, {"CAPSLOCK", 0x3A}, {"INSERT", 0xD2}, {"HOME", 0xC7}, {"END", 0xCF}, {"DEL", 0xD3},
    {"PGDN", 0xD1}, {"PGUP", 0xC9}, {"LEFT", 0xCB}, {"RIGHT", 0xCD}, {"UP", 0xC8}, {"DOWN", 0xD0},
    {".", 0x34}, {",", 0x33}, {"[", 0x1B}, {"]", 0x1A}, {";", 0x27}, {"/", 0x35}, {"\\", 0x2B},
    {"'", 0x28}, {"=", 0x0D}, {"-", 0x0C},
};

// Converts through unsigned char so that bytes above 0x7F never reach tolower as negative values.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "NumEnter": every other letter lowered.
std::string Mixed(std::string text) {
    // Starts at index 1, so "NUMENTER" becomes "NuMeNtEr"; symbols such as "^" pass through
    // unchanged.
    for (size_t i = 1; i < text.size(); i += 2) text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    return text;
}

TEST(KeyNames, FindsEveryKeyWithoutRegardToCase) {
    for (const NamedKey& key : kExpected) {
        for (const std::string& spelling : {std::string(key.name), Lower(key.name), Mixed(key.name)}) {
            const std::optional<uint32_t> found = FindScanCode(spelling.c_str());
            ASSERT_TRUE(found.has_value()) << spelling;
            EXPECT_EQ(key.scanCode, *found) << spelling;
        }
    }
}

TEST(KeyNames, TableHoldsEachNameAndCodeOnce) {
    std::set<std::string> names;
    std::set<uint32_t> codes;
    for (const KeyName& key : KeyNameTable) {
        // Names are lowered before they go into the set, so two entries differing only in case
        // would merge and fail the count check.
        names.insert(Lower(key.name));
        codes.insert(key.scanCode);
    }
    EXPECT_EQ(kKeyNameCount, names.size());
    EXPECT_EQ(kKeyNameCount, codes.size());
    // Ties the table's size to the typed-out list, so a key added to or dropped from either one
    // fails here.
    EXPECT_EQ(sizeof kExpected / sizeof kExpected[0], kKeyNameCount);
}

TEST(KeyNames, RejectsUnknownNames) {
    // Ctrl and Alt act as modifiers and have no name; "{", "|" and "~" differ
    // from "[", "\" and "^" only in the bit that case folding of letters flips.
    const char* const unknown[] = {nullptr, "", "CTRL", "ALT", "LALT", "RCTRL", "F13", "F1 ", " F1", "NUM",
                                    "NUMENTERX", "^^", "{", "}", "|", "~", "\xc4", "A\xff"};
    // The list includes null and empty names, padded names and lone high bytes. A null pointer is
    // printed as (null) in the failure message.
    for (const char* name : unknown) EXPECT_FALSE(FindScanCode(name).has_value()) << (name != nullptr ? name : "(null)");
}

}  // namespace
