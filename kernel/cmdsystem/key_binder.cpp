/*
 * Keeps, for each of 256 scan codes, a linked chain of press bindings and a chain of release
 * bindings, and runs their lines through the command system. BindKey looks up the key name, builds
 * a record with MakeBinding and appends it at the tail of the chain. A line starting with '+' also
 * gets a '-' twin in the release chain. Unbinding detaches both chains and passes them to Discard.
 * Discard frees them at once, or parks them on the discarded list while any Fire call is running;
 * the outermost Fire frees the list when it ends.
 */
#include "kernel/cmdsystem/key_binder.h"

#include <new>
#include <optional>
#include <string>
#include <utility>

#include "kernel/cmdsystem/con_entry.h"
#include "kernel/cmdsystem/error_text.h"
#include "kernel/cmdsystem/key_names.h"
#include "kernel/kernel_error.h"

namespace {

// The chain must not be null. Only heads are stored, so each append walks the whole chain.
KeyBinding* Last(KeyBinding* chain) {
    while (chain->next != nullptr) chain = chain->next;
    return chain;
}

void Append(KeyBinding*& head, KeyBinding* binding) {
    if (head == nullptr) head = binding;
    else Last(head)->next = binding;
}

// Reads next before the delete, and frees each record's copied command with it.
void FreeChain(KeyBinding* chain) {
    while (chain != nullptr) {
        KeyBinding* next = chain->next;
        FreeText(chain->command);
        delete chain;
        chain = next;
    }
}

// Prints the failure here, so callers only need to return on an empty result.
std::optional<uint32_t> LookUpKey(IConsole& console, const char* keyName) {
    const std::optional<uint32_t> scanCode = FindScanCode(keyName);
    if (!scanCode) console.Print("Invalid Key!");
    return scanCode;
}

// The text as a quoted argument writes it: each '"' after a backslash.
std::string QuotesEscaped(const char* text) {
    std::string escaped;
    // A binding made from empty text has a null command, which gives "" here, so it lists as bind
    // KEY "".
    for (; text != nullptr && *text != '\0'; ++text) {
        if (*text == '"') escaped += '\\';
        escaped += *text;
    }
    return escaped;
}

}  // namespace

KeyBinder* KeyBinder::Create(IConsole* console, CmdSystem* cmdSystem) {
    return CreatedOrThrow(new (std::nothrow) KeyBinder(console, cmdSystem), "Unable to create binder object!");
}

KeyBinder::~KeyBinder() {
    // Sends both chains of every code through the same path as the unbind command.
    for (uint32_t scanCode = 0; scanCode < kScanCodeCount; ++scanCode) UnbindScanCode(scanCode);
}

KeyBinding* KeyBinder::MakeBinding(const char* command, uint32_t keymod) {
    // The command stays null for null or empty text. When the copy fails, the record is deleted
    // too, so no half-made binding is ever returned.
    auto* binding = new (std::nothrow) KeyBinding{nullptr, keymod, nullptr};
    bool failed = binding == nullptr;
    if (!failed && command != nullptr && command[0] != '\0') binding->command = CopyText(command, &failed);
    if (failed) {
        delete binding;
        console->Print("Unable to alloc memory for key binding!");
        return nullptr;
    }
    return binding;
}

void KeyBinder::BindKey(const char* keyName, uint32_t keymod, const char* command) {
    const std::optional<uint32_t> scanCode = LookUpKey(*console, keyName);
    if (!scanCode) return;
    KeyBinding* press = MakeBinding(command, keymod);
    if (press == nullptr) return;
    Append(pressLists[*scanCode], press);
    // For example, "+forward" binds "+forward" on press and "-forward" on release.
    if (command == nullptr || command[0] != '+') return;
    // The press binding stays even when its release twin cannot be made.
    KeyBinding* release = MakeBinding(command, KEYMOD_NONE);
    if (release == nullptr) return;
    // The text starts with '+', so the copy is not null and its first character exists.
    release->command[0] = '-';
    Append(releaseLists[*scanCode], release);
}

void KeyBinder::UnbindKey(const char* keyName) {
    const std::optional<uint32_t> scanCode = LookUpKey(*console, keyName);
    if (scanCode) UnbindScanCode(*scanCode);
}

void KeyBinder::UnbindScanCode(uint32_t scanCode) {
    if (scanCode >= kScanCodeCount) return;
    // The slot is cleared before Discard, so the key's lists never point at records that are freed
    // or parked.
    Discard(std::exchange(pressLists[scanCode], nullptr));
    Discard(std::exchange(releaseLists[scanCode], nullptr));
}

void KeyBinder::Discard(KeyBinding* chain) {
    if (chain == nullptr) return;
    if (firingDepth == 0) {
        FreeChain(chain);
        return;
    }
    // The chain is put in front of the parked ones. One FreeChain at the end of the outermost
    // firing frees them all.
    Last(chain)->next = discarded;
    discarded = chain;
}

void KeyBinder::ListBindings() const {
    uint32_t count = 0;
    for (uint32_t scanCode = 0; scanCode < kScanCodeCount; ++scanCode) {
        const char* key = KeyNameOf(scanCode);
        // Codes without a name are skipped and not counted.
        for (const KeyBinding* binding = pressLists[scanCode]; binding != nullptr && key != nullptr;
             binding = binding->next, ++count) {
            // Any keymod other than Alt or Ctrl is listed with no prefix.
            const char* keymod = binding->keymod == KEYMOD_ALT ? "alt " : binding->keymod == KEYMOD_CTRL ? "ctrl " : "";
            console->Print("bind %s%s \"%s\"", keymod, key, QuotesEscaped(binding->command).c_str());
        }
    }
    console->Print(" %u binding(s)", count);
}

void KeyBinder::FireBindings(uint32_t scanCode, uint32_t keymod) { Fire(pressLists, scanCode, keymod); }

// Release bindings all carry no keymod, so every one of them runs.
void KeyBinder::FireReleaseBindings(uint32_t scanCode) { Fire(releaseLists, scanCode, KEYMOD_NONE); }

void KeyBinder::Fire(KeyBinding* const* lists, uint32_t scanCode, uint32_t keymod) {
    if (scanCode >= kScanCodeCount || lists[scanCode] == nullptr) return;
    KeyBinding* const first = lists[scanCode];
    // Bindings made by the lines run here wait for the next event: a line
    // that binds its own key again would otherwise never let the walk end.
    const KeyBinding* const last = Last(first);
    // Counts nested firings, so that a bound line that fires keys itself cannot free records still
    // being walked.
    ++firingDepth;
    for (const KeyBinding* binding = first;; binding = binding->next) {
        // The match is exact: a Ctrl binding does not run when keymod is KEYMOD_NONE, nor the
        // other way round.
        if (binding->keymod == keymod) {
            const CmdError result = cmdSystem->Execute(binding->command);
            if (result != CMDERR_NONE) PrintFailedLine(*console, result, binding->command);
        }
        // A new head means the key was unbound by a line run here; its
        // records stay allocated until the firing ends, so the test is safe.
        if (binding == last || lists[scanCode] != first) break;
    }
    // Chains parked by any nested firing are freed only once the outermost firing returns.
    if (--firingDepth == 0) FreeChain(std::exchange(discarded, nullptr));
}
