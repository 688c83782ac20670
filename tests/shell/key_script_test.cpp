/*
 * Checks that ParseKeyScript turns one line of key script into KeyEvents, and that whatever it
 * cannot type goes into problems without stopping the parse. As the cases show, a plain character
 * becomes a down and up of its key, and a shifted one is wrapped in a 0x2A press. Braces name a
 * key to press, hold ({+X}) or release ({-X}), or mark a wait, busy, frame or focus change. A line
 * gets a closing 0x1C press unless it ends in "{}".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/shell/key_script.h"

namespace {

using namespace std::string_literals;
using Events = std::vector<KeyEvent>;

KeyEvent Down(uint32_t key) { return {KeyEvent::kDown, key}; }
KeyEvent Up(uint32_t key) { return {KeyEvent::kUp, key}; }
// A wait carries its milliseconds in the key field.
KeyEvent Wait(uint32_t milliseconds) { return {KeyEvent::kWait, milliseconds}; }
const KeyEvent kBusy{KeyEvent::kBusy, 0}, kFrame{KeyEvent::kFrame, 0};

struct ScriptCase {
    const char* line;
    Events events;
};

TEST(KeyScript, TurnsLinesIntoKeyEvents) {
    const ScriptCase cases[] = {
        {"a", {Down(0x1E), Up(0x1E), Down(0x1C), Up(0x1C)}},
        {"A{}", {Down(0x2A), Down(0x1E), Up(0x1E), Up(0x2A)}},
        {"1\"{}", {Down(0x02), Up(0x02), Down(0x2A), Down(0x28), Up(0x28), Up(0x2A)}},
        {"{f1}{}", {Down(0x3B), Up(0x3B)}},
        {"{+LALT}{F1}{-lalt}{}", {Down(0x38), Down(0x3B), Up(0x3B), Up(0x38)}},
        {"{RCTRL}{ralt}{}", {Down(0x9D), Up(0x9D), Down(0xB8), Up(0xB8)}},
        {"{+W}{wait:250}{-W}{}", {Down(0x11), Wait(250), Up(0x11)}},
        {"{busy}{+A}{wait:30}{-A}{wait:270}{frame}{}", {kBusy, Down(0x1E), Wait(30), Up(0x1E), Wait(270), kFrame}},
        {"{busy}b", {kBusy, Down(0x30), Up(0x30), kFrame, Down(0x1C), Up(0x1C)}},
        {"{frame}{busy}{frame}{busy}{frame}{}", {kFrame, kBusy, kFrame, kBusy, kFrame}},
        {"{unfocus}c{focus}{}", {{KeyEvent::kUnfocus, 0}, Down(0x2E), Up(0x2E), {KeyEvent::kFocus, 0}}},
        {"{{{}", {Down(0x2A), Down(0x1B), Up(0x1B), Up(0x2A)}},
        {"", {Down(0x1C), Up(0x1C)}},
    };
    // Each valid line must also report no problems.
    for (const ScriptCase& c : cases) {
        const KeyScript script = ParseKeyScript(c.line);
        EXPECT_EQ(c.events, script.events) << c.line;
        EXPECT_TRUE(script.problems.empty()) << c.line;
    }
}

TEST(KeyScript, ReportsWhatCannotBeTypedAndGoesOn) {
    // The "s" suffix keeps the embedded NUL in the string; a plain literal would end at it.
    // 4294967296 is one past the largest 32-bit wait, and -1 is below zero.
    const KeyScript script = ParseKeyScript("\xe9{NOKEY}{wait:x}\0{wait:4294967296}{wait:-1}b{}"s);
    EXPECT_EQ((Events{Down(0x30), Up(0x30)}), script.events);
    EXPECT_EQ((std::vector<std::string>{"cannot type '\xe9'", "unknown key {NOKEY}", "unknown key {wait:x}",
                                        "cannot type '\0'"s, "unknown key {wait:4294967296}",
                                        "unknown key {wait:-1}"}),
              script.problems);
    // 4294967295, the largest 32-bit value, is still accepted.
    EXPECT_EQ((Events{Wait(4294967295u), Down(0x1C), Up(0x1C)}), ParseKeyScript("{wait:4294967295}").events);
    EXPECT_EQ(std::vector<std::string>{"unclosed {"}, ParseKeyScript("x{F1").problems);
}

}  // namespace
