#include "kernel/console/con_key_handler.h"

#include <cstring>
#include <new>

#include "kernel/cmdsystem/error_text.h"
#include "kernel/kernel_error.h"

namespace {

constexpr uint32_t kSlotMask = CConsole::kInputSlotCount - 1;

}  // namespace

ConKeyHandler::ConKeyHandler(CConsole& console, CmdSystem& cmdSystem, IConsoleToggle& toggle)
    : console(console), cmdSystem(cmdSystem), toggle(toggle) {}

ConKeyHandler* ConKeyHandler::Create(CConsole& console, CmdSystem& cmdSystem, IConsoleToggle& toggle) {
    return CreatedOrThrow(new (std::nothrow) ConKeyHandler(console, cmdSystem, toggle),
                          "Unable to create console key handler!");
}

void ConKeyHandler::OnKeyDown(uint32_t key) {
    if (TrackModifier(key, true)) return;
    if (IsPaste(key)) return Paste();
    switch (key) {
    case kKeyBackspace: DeleteBeforeCursor(); break;
    case kKeyTab: cmdSystem.Complete(console.InputLine()); break;
    case kKeyEnter:
    case kKeyKeypadEnter: SubmitLine(); break;
    case kKeyToggle: toggle.Close(); break;
    case kKeyHome: MoveCursorHome(); break;
    case kKeyUp: RecallIfNotEmpty((console.browseSlot - 1) & kSlotMask); break;
    case kKeyPageUp: console.ScrollView(-1); break;
    case kKeyLeft: console.StepCursor(false); break;
    case kKeyRight: MoveCursorRight(); break;
    case kKeyEnd: console.MoveCursorToEnd(); break;
    case kKeyDown: RecallIfNotEmpty((console.browseSlot + 1) & kSlotMask); break;
    case kKeyPageDown: console.ScrollView(+1); break;
    case kKeyDelete: DeleteAtCursor(); break;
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
    if (layout != nullptr && !IsKeypadKey(key))
        return InsertText(layout->Characters(key, {shiftDown, ctrlDown, altDown, altGrDown}));
    if (const char c = CharacterOf(key, shiftDown)) InsertChar(c);
}

bool ConKeyHandler::IsPaste(uint32_t key) const {
    return clipboard != nullptr && ((ctrlDown && key == kKeyV) || (shiftDown && key == kKeyInsert));
}

void ConKeyHandler::Paste() {
    std::string line = clipboard->Text();
    line = line.substr(0, line.find_first_of("\r\n"));
    for (char& c : line)
        if (c == '\t') c = ' ';
    InsertText(line);
}

void ConKeyHandler::InsertText(const std::string& text) {
    for (const char c : text)
        if (c >= ' ' && c <= '~') InsertChar(c);
}

uint32_t ConKeyHandler::TextLength() {
    const auto length = static_cast<uint32_t>(std::strlen(console.InputLine()));
    if (console.cursor > length) console.SetCursorPos(length);
    return length;
}

void ConKeyHandler::InsertChar(char c) {
    const uint32_t length = TextLength();
    if (length >= CConsole::kMaxInputLength) return;
    char* line = console.InputLine();
    std::memmove(line + console.cursor + 1, line + console.cursor, length - console.cursor + 1);
    line[console.cursor] = c;
    console.StepCursor(true);
    console.browseSlot = console.editSlot;
}

void ConKeyHandler::DeleteBeforeCursor() {
    const uint32_t length = TextLength();
    if (console.cursor == 0) return;
    char* line = console.InputLine();
    std::memmove(line + console.cursor - 1, line + console.cursor, length - console.cursor + 1);
    console.StepCursor(false);
    console.browseSlot = console.editSlot;
}

void ConKeyHandler::DeleteAtCursor() {
    const uint32_t length = TextLength();
    if (console.cursor == length) return;
    char* line = console.InputLine();
    std::memmove(line + console.cursor, line + console.cursor + 1, length - console.cursor);
    console.browseSlot = console.editSlot;
}

void ConKeyHandler::MoveCursorRight() {
    if (console.cursor < TextLength()) console.StepCursor(true);
}

void ConKeyHandler::MoveCursorHome() { console.cursor = console.inputScroll = console.cursorColumn = 0; }

void ConKeyHandler::SubmitLine() {
    if (console.InputLine()[0] == '\0') return;
    // Run a copy: the command may itself change the input line.
    char line[CConsole::kInputSlotSize];
    std::memcpy(line, console.InputLine(), sizeof line);
    const CmdError result = cmdSystem.Execute(line);
    if (result != CMDERR_NONE) PrintFailedLine(console, result, line);
    console.editSlot = (console.editSlot + 1) & kSlotMask;
    console.browseSlot = console.editSlot;
    console.ClearInputLine();
    if (onSubmitted) onSubmitted();
}

void ConKeyHandler::RecallIfNotEmpty(uint32_t slot) {
    if (console.inputSlots[slot][0] != '\0') RecallHistory(slot);
}

void ConKeyHandler::RecallHistory(uint32_t slot) {
    console.browseSlot = slot;
    if (slot != console.editSlot) std::memcpy(console.InputLine(), console.inputSlots[slot], CConsole::kInputSlotSize);
    console.MoveCursorToEnd();
    // One empty slot between the newest and the oldest line stops Up at the
    // oldest and Down at the input line.
    char* following = console.inputSlots[(console.editSlot + 1) & kSlotMask];
    if (following[0] != '\0') std::memset(following, 0, CConsole::kInputSlotSize);
}
