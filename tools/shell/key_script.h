// Turns a line of shell input into key events: characters as the console's
// own key table types them (Shift held around shifted ones), {NAME} to press
// and release a named key, {+NAME} and {-NAME} to press or release only,
// {wait:MS} to let time pass, {{ for a brace. Enter follows unless the line
// ends in {}.
//
// Every key event is a frame of the game's, except inside a busy stretch:
// from {busy} to {frame} the game draws no frame, so the keys wait in the
// keyboard's buffer with their times and {wait:MS} lets time pass without
// frames; {frame} then draws one. A stretch still open at the end of the line
// ends there, before the Enter. {unfocus} and {focus} take the foreground
// from the game's window and give it back.
#ifndef QUORVEL_SHELL_KEY_SCRIPT_H
#define QUORVEL_SHELL_KEY_SCRIPT_H

#include <cstdint>
#include <string>
#include <vector>

struct KeyEvent {
    enum Kind { kDown, kUp, kWait, kBusy, kFrame, kUnfocus, kFocus };
    Kind kind;
    uint32_t value;  // the key code, or milliseconds for kWait; 0 otherwise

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
