// The key handler while the console is closed: runs the bindings of the keys
// that go down and up, makes Ctrl and Alt act as modifiers, and opens the
// console on the toggle key.
//
// The modifier in force is the Ctrl or Alt key pressed last (left or right),
// until any of them is released. Bindings carry only the left keys' codes, so
// the right-hand keys suppress modified and plain bindings alike. Bindings on
// the toggle key never run, neither on press nor on release.
#ifndef QUORVEL_BIND_KEY_HANDLER_H
#define QUORVEL_BIND_KEY_HANDLER_H

#include <cstdint>

#include "kernel/cmdsystem/key_binder.h"
#include "kernel/iconsole_toggle.h"
#include "kernel/key_handler.h"

class BindKeyHandler final : public IKeyHandler {
public:
    // Throws KernelError "Unable to create bind key handler!" when memory
    // runs out. binder and toggle must outlive the handler.
    static BindKeyHandler* Create(KeyBinder& binder, IConsoleToggle& toggle);

    void OnKeyDown(uint32_t key) override;
    void OnKeyUp(uint32_t key) override;

private:
    BindKeyHandler(KeyBinder& binder, IConsoleToggle& toggle) : binder(binder), toggle(toggle) {}

    KeyBinder& binder;
    IConsoleToggle& toggle;
    // The scan code of the Ctrl or Alt key pressed last, or KEYMOD_NONE.
    uint32_t currentKeyMod = KEYMOD_NONE;
};

#endif
