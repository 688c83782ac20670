// Turns a line of shell input into key events: characters as the console's
// own key table types them (Shift held around shifted ones), {NAME} to press
// and release a named key, {+NAME} and {-NAME} to press or release only,
// {wait:MS} to let time pass, {{ for a brace. Enter follows unless the line
// ends in {}.
#ifndef QUORVEL_SHELL_KEY_SCRIPT_H
#define QUORVEL_SHELL_KEY_SCRIPT_H

#include <cstdint>
#include <string>
#include <vector>

struct KeyEvent {
    enum Kind { kDown, kUp, kWait };
    Kind kind;
    uint32_t value;  // the key code, or milliseconds for kWait

    bool operator==(const KeyEvent& other) const { return kind == other.kind && value == other.value; }
};

struct KeyScript {
    std::vector<KeyEvent> events;
    // What could not be typed, one message per line.
    std::vector<std::string> problems;
};

KeyScript ParseKeyScript(const std::string& line);

// The key code of a key name, any case: the binding key names plus LCTRL,
// RCTRL, LALT and RALT. False when there is none.
bool KeyCodeOfName(const std::string& name, uint32_t& code);

#endif
