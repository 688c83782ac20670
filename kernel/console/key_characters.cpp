/*
 * Maps key codes to the characters they type and back through one fixed table: CharacterOf scans
 * it, KeyForCharacter asks CharacterOf about every code from 0 to 255, and IsKeypadKey names the
 * rows whose two characters are the same.
 */
#include "kernel/console/con_key_handler.h"

#include <initializer_list>

namespace {

// One row: a key code and the character it types without and with Shift.
struct KeyCharacters {
    uint8_t key;
    char normal;
    char shifted;
};

// Fixed, whatever the system's layout; 0x1A is ']' and 0x1B '[' as the key
// names have them. Keypad keys ignore Shift and Num Lock.
constexpr KeyCharacters kKeyCharacters[] = {
    {0x02, '1', '!'}, {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'}, {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'}, {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'}, {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'}, {0x1A, ']', '}'}, {0x1B, '[', '{'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'}, {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'}, {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'}, {0x2F, 'v', 'V'},
    {0x30, 'b', 'B'}, {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'}, {0x34, '.', '>'},
    {0x35, '/', '?'}, {0x39, ' ', ' '},
    {0x47, '7', '7'}, {0x48, '8', '8'}, {0x49, '9', '9'}, {0x4A, '-', '-'}, {0x4B, '4', '4'},
    {0x4C, '5', '5'}, {0x4D, '6', '6'}, {0x4E, '+', '+'}, {0x4F, '1', '1'}, {0x50, '2', '2'},
    {0x51, '3', '3'}, {0x52, '0', '0'}, {0x37, '*', '*'}, {0xB5, '/', '/'}, {0x53, ',', ','},
    {0xB3, ',', ','},
};

}  // namespace

// The first row with the key wins; a key with no row, or one above 255, types 0.
char ConKeyHandler::CharacterOf(uint32_t key, bool shifted) {
    for (const KeyCharacters& entry : kKeyCharacters)
        if (entry.key == key) return shifted ? entry.shifted : entry.normal;
    return 0;
}

// Codes rise and the unshifted pass comes first, so '7' gives 0x08 unshifted rather than keypad
// 0x47, ',' gives 0x33, and '<' is found only on the shifted pass, at 0x33.
bool ConKeyHandler::KeyForCharacter(char c, uint32_t& key, bool& shifted) {
    if (c == '\0') return false;  // what CharacterOf answers for keys that type nothing
    for (const bool withShift : {false, true}) {
        for (uint32_t code = 0; code < 256; ++code) {
            if (CharacterOf(code, withShift) != c) continue;
            key = code;
            shifted = withShift;
            return true;
        }
    }
    return false;
}

// Each code from 0x47 to 0x53 has a row in the table.
bool ConKeyHandler::IsKeypadKey(uint32_t key) {
    return (key >= 0x47 && key <= 0x53) || key == 0x37 || key == 0xB3 || key == 0xB5;
}
