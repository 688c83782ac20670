// Key bindings: command lines run when a key goes down, and their release
// twins run when it goes up.
//
// Each scan code has a press list and a release list, each in the order the
// bindings were made; binding never replaces, unbinding clears both lists.
// A press binding carries a modifier (none, left Ctrl or left Alt) and runs
// only when the modifier in force equals it exactly. Binding a text that
// starts with '+' also binds the same text with '-' to the key's release, so
// holding the key starts an action and letting go stops it.
//
// Bound lines may themselves bind and unbind, also the key being fired: a
// firing runs only the bindings that existed when it began, stops when its
// key is unbound, and never frees a binding under its own feet.
#ifndef QUORVEL_KEY_BINDER_H
#define QUORVEL_KEY_BINDER_H

#include <cstdint>

#include "kernel/cmdsystem/cmd_system.h"
#include "kernel/key_codes.h"
#include "quorvel/iconsole.h"

// Modifiers a press binding can carry: the scan codes of left Ctrl and Alt.
enum : uint32_t { KEYMOD_NONE = 0, KEYMOD_CTRL = kKeyLeftCtrl, KEYMOD_ALT = kKeyLeftAlt };

struct KeyBinding {
    char* command;  // owned copy of the bound line; null when the text was empty
    uint32_t keymod;  // always KEYMOD_NONE in a release list
    KeyBinding* next;
};

class KeyBinder {
public:
    static constexpr uint32_t kScanCodeCount = 256;

    // CreateKeyBinder: throws KernelError "Unable to create binder object!"
    // when memory runs out. Messages go to console, lines to cmdSystem; both
    // must outlive the binder.
    static KeyBinder* Create(IConsole* console, CmdSystem* cmdSystem);
    // Frees every binding.
    ~KeyBinder();
    KeyBinder(const KeyBinder&) = delete;
    KeyBinder& operator=(const KeyBinder&) = delete;

    // Appends a binding of command to the named key; prints "Invalid Key!"
    // for a name not in the key-name table and "Unable to alloc memory for
    // key binding!" when a record cannot be made.
    void BindKey(const char* keyName, uint32_t keymod, const char* command);
    // Removes every binding of the named key; "Invalid Key!" as in BindKey.
    void UnbindKey(const char* keyName);
    // Removes every press and release binding of scanCode, whatever its keymod.
    void UnbindScanCode(uint32_t scanCode);
    // Runs, in order, the press bindings of scanCode whose keymod is keymod.
    // A failing line is printed as "message (line)"; the rest still run.
    void FireBindings(uint32_t scanCode, uint32_t keymod);
    // Runs the release bindings of scanCode, reported as in FireBindings.
    void FireReleaseBindings(uint32_t scanCode);
    // Prints every press binding as the bind line that makes it, keys in
    // the order of their codes, then " %d binding(s)". A "+" binding's
    // release twin comes with it and is not listed.
    void ListBindings() const;

private:
    KeyBinder(IConsole* console, CmdSystem* cmdSystem) : console(console), cmdSystem(cmdSystem) {}
    // Null when memory runs out (after printing so).
    KeyBinding* MakeBinding(const char* command, uint32_t keymod);
    void Fire(KeyBinding* const* lists, uint32_t scanCode, uint32_t keymod);
    // Frees chain now, or when the outermost firing ends.
    void Discard(KeyBinding* chain);

    IConsole* console;
    CmdSystem* cmdSystem;
    KeyBinding* pressLists[kScanCodeCount] = {};
    KeyBinding* releaseLists[kScanCodeCount] = {};
    int firingDepth = 0;
    KeyBinding* discarded = nullptr;  // unbound while firing, not yet freed
};

#endif
