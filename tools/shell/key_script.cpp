/*
 * Turns one shell input line into KeyScript events plus problem messages. ParseKeyScript walks the
 * line a character at a time. Plain characters go through TypeCharacter and the console's key
 * table, {{ types a brace, and each {...} goes to RunEscape. RunEscape tries the directives, then
 * wait:, then key names through KeyCodeOfName. After the walk, an open busy stretch is closed with
 * a frame, and Enter is tapped unless the line ended in {}. Unknown escapes and characters that
 * cannot be typed are reported and skipped, so the rest of the line still plays.
 */
#include "tools/shell/key_script.h"

#include <strings.h>

#include <cstdint>
#include <cstdlib>

#include "kernel/cmdsystem/key_names.h"
#include "kernel/console/con_key_handler.h"
#include "kernel/key_codes.h"

namespace {

struct Modifier {
    const char* name;
    uint32_t code;
};

// Ctrl and Alt have no binding names, but bindings with a keymod need them.
constexpr Modifier kModifiers[] = {{"LCTRL", kKeyLeftCtrl}, {"RCTRL", kKeyRightCtrl}, {"LALT", kKeyLeftAlt}, {"RALT", kKeyRightAlt}};

struct Directive {
    const char* name;
    KeyEvent::Kind kind;
};

// Escapes that are no key: the game's frames and its window's focus.
constexpr Directive kDirectives[] = {{"busy", KeyEvent::kBusy},
                                     {"frame", KeyEvent::kFrame},
                                     {"unfocus", KeyEvent::kUnfocus},
                                     {"focus", KeyEvent::kFocus}};

// A full press and release; outside a busy stretch the shell draws a frame for each.
void Tap(std::vector<KeyEvent>& events, uint32_t key) {
    events.push_back({KeyEvent::kDown, key});
    events.push_back({KeyEvent::kUp, key});
}


void TypeCharacter(KeyScript& script, char c) {
    uint32_t key = 0;
    bool shifted = false;
    if (!ConKeyHandler::KeyForCharacter(c, key, shifted)) {
        script.problems.push_back(std::string("cannot type '") + c + "'");
        return;
    }
    // Shift wraps the key: a shifted character becomes Shift down, key down, key up, Shift up.
    if (shifted) script.events.push_back({KeyEvent::kDown, kKeyLeftShift});
    Tap(script.events, key);
    if (shifted) script.events.push_back({KeyEvent::kUp, kKeyLeftShift});
}

// True while a {busy} has not been ended by a {frame}.
bool Busy(const std::vector<KeyEvent>& events) {
    // Only the latest busy or frame event counts, so {busy}{frame}{busy} is still busy.
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
        if (event->kind == KeyEvent::kFrame) return false;
        if (event->kind == KeyEvent::kBusy) return true;
    }
    return false;
}

// One {...} escape, without its braces.
void RunEscape(KeyScript& script, const std::string& escape) {
    for (const Directive& directive : kDirectives) {
        if (escape != directive.name) continue;
        script.events.push_back({directive.kind, 0});
        return;
    }
    if (escape.compare(0, 5, "wait:") == 0) {
        char* end = nullptr;
        const char* digits = escape.c_str() + 5;
        const unsigned long long milliseconds = std::strtoull(digits, &end, 10);
        // Refuses an empty number, trailing text, a leading minus and anything above UINT32_MAX;
        // "wait:250" gives a kWait of 250.
        if (end != digits && *end == '\0' && digits[0] != '-' && milliseconds <= UINT32_MAX) {
            script.events.push_back({KeyEvent::kWait, static_cast<uint32_t>(milliseconds)});
            return;
        }
    } else {
        const char mode = escape.empty() ? '\0' : escape[0];
        // A leading + or - picks press only or release only, so {+LSHIFT} gives just its kDown.
        const bool pressOnly = mode == '+', releaseOnly = mode == '-';
        uint32_t code = 0;
        if (KeyCodeOfName(pressOnly || releaseOnly ? escape.substr(1) : escape, code)) {
            if (!releaseOnly) script.events.push_back({KeyEvent::kDown, code});
            if (!pressOnly) script.events.push_back({KeyEvent::kUp, code});
            return;
        }
    }
    // Also reached by a malformed wait:, which is reported as an unknown key.
    script.problems.push_back("unknown key {" + escape + "}");
}

}  // namespace

bool KeyCodeOfName(const std::string& name, uint32_t& code) {
    // The four modifiers are matched first, in any case; every other name goes to the binding name
    // lookup.
    for (const Modifier& modifier : kModifiers) {
        if (strcasecmp(name.c_str(), modifier.name) != 0) continue;
        code = modifier.code;
        return true;
    }
    const std::optional<uint32_t> scanCode = FindScanCode(name.c_str());
    if (scanCode) code = *scanCode;
    return scanCode.has_value();
}

KeyScript ParseKeyScript(const std::string& line) {
    KeyScript script;
    // The trailing {} is cut off before parsing, so it is never read as an empty escape.
    const bool withoutEnter = line.size() >= 2 && line.compare(line.size() - 2, 2, "{}") == 0;
    const std::string text = withoutEnter ? line.substr(0, line.size() - 2) : line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            TypeCharacter(script, text[i]);
        } else if (i + 1 < text.size() && text[i + 1] == '{') {
            TypeCharacter(script, '{');
            ++i;
        } else {
            // Escapes do not nest: the first } closes, so {a{b} runs the escape "a{b".
            const size_t close = text.find('}', i + 1);
            if (close == std::string::npos) {
                script.problems.push_back("unclosed {");
                // Parsing stops here, but the events already gathered still get the busy close and
                // the Enter.
                break;
            }
            RunEscape(script, text.substr(i + 1, close - i - 1));
            i = close;
        }
    }
    // Closing the stretch before the Enter lets the Enter draw its own frame.
    if (Busy(script.events)) script.events.push_back({KeyEvent::kFrame, 0});
    if (!withoutEnter) Tap(script.events, kKeyEnter);
    return script;
}
