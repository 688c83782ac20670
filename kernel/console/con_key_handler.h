// The console's key handler: while the console is open, turns key codes
// into characters with a fixed table (Shift only), or by the player's layout
// when the options ask for it, and into the input line's edits and recalls;
// runs the line on Enter, scrolls, completes on Tab, pastes when it may, and
// closes the console on its key.
#ifndef QUORVEL_CON_KEY_HANDLER_H
#define QUORVEL_CON_KEY_HANDLER_H

#include <cstdint>
#include <functional>
#include <string>

#include "kernel/clipboard.h"
#include "kernel/cmdsystem/cmd_system.h"
#include "kernel/console/console.h"
#include "kernel/iconsole_toggle.h"
#include "kernel/key_handler.h"
#include "kernel/keyboard_layout.h"

class ConKeyHandler final : public IKeyHandler {
public:
    // Throws KernelError "Unable to create console key handler!" when memory
    // runs out. Every argument must outlive the handler.
    static ConKeyHandler* Create(CConsole& console, CmdSystem& cmdSystem, IConsoleToggle& toggle);
    ConKeyHandler(const ConKeyHandler&) = delete;
    ConKeyHandler& operator=(const ConKeyHandler&) = delete;

    void OnKeyDown(uint32_t key) override;
    void OnKeyUp(uint32_t key) override;

    // The character a key types, or 0 for a key that types none.
    static char CharacterOf(uint32_t key, bool shifted);
    // The keypad's keys, which type the same whatever the layout.
    static bool IsKeypadKey(uint32_t key);
    // The key that types c (plain before Shift, the main block before the
    // keypad), for programs that type text; false when no key does.
    static bool KeyForCharacter(char c, uint32_t& key, bool& shifted);

    // Set while a Shift or Ctrl key is down; a release while the console is
    // closed is not seen.
    bool shiftDown = false;
    bool ctrlDown = false;
    bool altDown = false;
    bool altGrDown = false;
    // Where Shift+Insert and Ctrl+V paste from; none (the fixed behaviour):
    // Ctrl+V types 'v' and Insert nothing.
    IClipboard* clipboard = nullptr;
    // Where the main block's keys get their characters; none (the fixed
    // behaviour): the fixed table. The keypad always types by the table.
    IKeyboardLayout* layout = nullptr;
    // Called after each line Enter ran and put in the history.
    std::function<void()> onSubmitted;

private:
    ConKeyHandler(CConsole& console, CmdSystem& cmdSystem, IConsoleToggle& toggle);
    // The clipboard's first line at the cursor: tabs as spaces, characters
    // the console cannot show dropped, cut at the input line's limit.
    void Paste();
    // Inserts what the console can show of text: characters 32 to 126.
    void InsertText(const std::string& text);
    // A modifier key going down or up; false for any other key.
    bool TrackModifier(uint32_t key, bool down);
    // The character key types: by the layout or by the table.
    void TypeKey(uint32_t key);
    // Ctrl+V or Shift+Insert, when there is a clipboard.
    bool IsPaste(uint32_t key) const;
    void SubmitLine();

    CConsole& console;
    CmdSystem& cmdSystem;
    IConsoleToggle& toggle;
};

#endif
