// What a key types under the player's own keyboard layout: the system's
// layout in the game, a stand-in in the tests.
#ifndef QUORVEL_KEYBOARD_LAYOUT_H
#define QUORVEL_KEYBOARD_LAYOUT_H

#include <string>

// The modifier keys held as the console's key handler saw them go down.
struct HeldModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;    // left Alt
    bool altGr = false;  // right Alt, AltGr on layouts that have it
};

class IKeyboardLayout {
public:
    // The text, in UTF-8, that key (a keyboard key code) types with held
    // down; empty for a key that types nothing, and for a dead key, whose
    // accent joins the next key's character (or stands alone before a space).
    virtual std::string Characters(uint32_t key, const HeldModifiers& held) = 0;

protected:
    ~IKeyboardLayout() = default;
};

#endif
