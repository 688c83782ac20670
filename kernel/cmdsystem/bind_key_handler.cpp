/*
 * Handles keys while the console is closed. Ctrl and Alt set the remembered modifier, the toggle
 * key opens the console, and any other key fires its bindings under that modifier.
 */
#include "kernel/cmdsystem/bind_key_handler.h"

#include <new>

#include "kernel/kernel_error.h"

namespace {

// Left and right Ctrl, left and right Alt.
bool IsModifier(uint32_t key) {
    return key == kKeyLeftCtrl || key == kKeyLeftAlt || key == kKeyRightCtrl || key == kKeyRightAlt;
}

}  // namespace

BindKeyHandler* BindKeyHandler::Create(KeyBinder& binder, IConsoleToggle& toggle) {
    return CreatedOrThrow(new (std::nothrow) BindKeyHandler(binder, toggle), "Unable to create bind key handler!");
}

void BindKeyHandler::OnKeyDown(uint32_t key) {
    if (IsModifier(key)) currentKeyMod = key;
    else if (key == kKeyToggle) toggle.Open();
    else binder.FireBindings(key, currentKeyMod);
}

void BindKeyHandler::OnKeyUp(uint32_t key) {
    // Releasing any modifier clears it, even while another is still held.
    if (IsModifier(key)) currentKeyMod = KEYMOD_NONE;
    else binder.FireReleaseBindings(key);
}
