/*
 * Turns key presses into edits of the console's input line. OnKeyDown first updates the modifier
 * flags, then checks for a paste, then dispatches the editing, history, scroll, completion, submit
 * and close keys, and hands any other key to TypeKey. OnKeyUp only updates the flags, so a paste
 * or a layout lookup reads the modifiers still held. Enter runs a copy of the line through the
 * command system, prints a failure, commits the line to the history and then calls onSubmitted.
 */
#include "kernel/console/con_key_handler.h"

#include <cstring>
#include <new>

#include "kernel/cmdsystem/error_text.h"
#include "kernel/kernel_error.h"

ConKeyHandler::ConKeyHandler(CConsole& console, CmdSystem& cmdSystem, IConsoleToggle& toggle)
    : console(console), cmdSystem(cmdSystem), toggle(toggle) {}

ConKeyHandler* ConKeyHandler::Create(CConsole& console, CmdSystem& cmdSystem, IConsoleToggle& toggle) {
    // The nothrow new gives null when memory runs out, and CreatedOrThrow turns that null into the
    // thrown KernelError.
    return CreatedOrThrow(new (std::nothrow) ConKeyHandler(console, cmdSystem, toggle),
                          "Unable to create console key handler!");
}

void ConKeyHandler::OnKeyDown(uint32_t key) {
    // A modifier key changes only its flag and never reaches the switch, so Shift alone types
    // nothing.
    if (TrackModifier(key, true)) return;
    // This is checked before the switch so that Ctrl+V and Shift+Insert do not fall through to
    // TypeKey; without a clipboard IsPaste is false and both are typed as ordinary keys.
    if (IsPaste(key)) return Paste();
    switch (key) {
    case kKeyBackspace: console.input.DeleteBefore(); break;
    case kKeyTab: cmdSystem.Complete(console.input.Text()); break;
    case kKeyEnter:
    case kKeyKeypadEnter: SubmitLine(); break;
    case kKeyToggle: toggle.Close(); break;
    case kKeyHome: console.input.MoveCursorHome(); break;
    case kKeyUp: console.input.RecallOlder(); break;
    case kKeyPageUp: console.ring.ScrollView(-1); break;
    // StepCursor(false) stops at 0, so Left needs no bound check, while Right goes through
    // MoveCursorRight, which stops at the text's end.
    case kKeyLeft: console.input.StepCursor(false); break;
    case kKeyRight: console.input.MoveCursorRight(); break;
    case kKeyEnd: console.input.MoveCursorToEnd(); break;
    case kKeyDown: console.input.RecallNewer(); break;
    case kKeyPageDown: console.ring.ScrollView(+1); break;
    case kKeyDelete: console.input.DeleteAt(); break;
    default: TypeKey(key); break;
    }
}

void ConKeyHandler::OnKeyUp(uint32_t key) { TrackModifier(key, false); }

bool ConKeyHandler::TrackModifier(uint32_t key, bool down) {
    switch (key) {
    case kKeyLeftShift:
    case kKeyRightShift: shiftDown = down; return true;
    case kKeyLeftCtrl:
    case kKeyRightCtrl: ctrlDown = down; return true;
    case kKeyLeftAlt: altDown = down; return true;
    case kKeyRightAlt: altGrDown = down; return true;
    default: return false;
    }
}

void ConKeyHandler::TypeKey(uint32_t key) {
    // Keypad keys skip the layout and type by the table; the layout's string goes through
    // InsertText, which drops what the console cannot show.
    if (layout != nullptr && !IsKeypadKey(key))
        return InsertText(layout->Characters(key, {shiftDown, ctrlDown, altDown, altGrDown}));
    // A key that the table maps to 0 types nothing.
    if (const char c = CharacterOf(key, shiftDown)) console.input.Insert(c);
}

bool ConKeyHandler::IsPaste(uint32_t key) const {
    return clipboard != nullptr && ((ctrlDown && key == kKeyV) || (shiftDown && key == kKeyInsert));
}

void ConKeyHandler::Paste() {
    std::string line = clipboard->Text();
    // find_first_of gives npos when the text has no line break, and substr then keeps the whole
    // text.
    line = line.substr(0, line.find_first_of("\r\n"));
    for (char& c : line)
        if (c == '\t') c = ' ';
    InsertText(line);
}

void ConKeyHandler::InsertText(const std::string& text) {
    for (const char c : text)
        if (c >= ' ' && c <= '~') console.input.Insert(c);
}

void ConKeyHandler::SubmitLine() {
    // An empty line runs nothing and is not put in the history.
    if (console.input.Text()[0] == '\0') return;
    // Run a copy: the command may itself change the input line.
    char line[ConsoleInput::kSlotSize];
    // The whole slot is copied, so the copy keeps its terminator whatever the command does to the
    // input.
    std::memcpy(line, console.input.Text(), sizeof line);
    const CmdError result = cmdSystem.Execute(line);
    if (result != CMDERR_NONE) PrintFailedLine(console, result, line);
    // The commit comes after Execute, so the history keeps the line the command was given.
    console.input.Commit();
    if (onSubmitted) onSubmitted();
}
