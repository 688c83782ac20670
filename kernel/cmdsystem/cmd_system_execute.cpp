/*
 * Runs and completes console lines against the registry. Execute tokenizes a line and looks its
 * first word up in the bucket the tokenizer already computed. A command's handler is then called
 * through CallOwnerCode. A cvar is queried when the line has no arguments, or else set from its
 * first argument converted to the cvar's type. GetArg gives handlers the current line's arguments
 * converted the same way. Complete also tokenizes. On the first word it lists matching names and
 * hands their common prefix to the console; on a later word it calls the command's completer.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kernel/cmdsystem/cmd_system.h"
#include "platform/code_address.h"

namespace {

// strtol in base 10, clamped to the 32-bit range on every platform.
int32_t ParseInt(const char* text) {
    // Parsed as 64-bit so out-of-range values can be seen and clamped: "3000000000" gives
    // INT32_MAX instead of wrapping. Text with no digits gives 0.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

CvarValue ConvertArgument(const char* text, uint32_t type) {
    switch (type) {
    case CVAR_INT: return CvarFromInt(ParseInt(text));
    case CVAR_STRING: return CvarFromString(text);
    case CVAR_FLOAT: return CvarFromFloat(static_cast<float>(std::atof(text)));
    // An unknown type converts to the zero value.
    default: return CvarZero();
    }
}

}  // namespace

CmdError CmdSystem::Execute(const char* line) {
    if (line == nullptr || line[0] == '\0') return CMDERR_INVALID_NAME;
    if (strnlen(line, kMaxLineLength + 1) > kMaxLineLength) return CMDERR_STRING_TOO_LONG;
    // Counts nesting so the per-line script limits reset only for the outermost run, not when a
    // script's lines come back through Execute.
    RunScope scope(*this);
    Tokenize(line);
    // Tokenize has already hashed the name, so the bucket is taken from it rather than hashed
    // again.
    ConBase* const entry = FindInBucket(parsed.NameBucket(), parsed.Name());
    if (entry == nullptr) return CMDERR_NOT_FOUND;
    if (entry->kind == KIND_COMMAND) {
        CallOwnerCode(*entry, kCommandCall, static_cast<Command*>(entry)->handler);
        return CMDERR_NONE;
    }
    auto* cvar = static_cast<Cvar*>(entry);
    // A bare cvar name is a query: its value is printed and nothing changes.
    if (parsed.ArgCount() == 0) {
        static const CvarFormats kQuery = {"%s is %d", "%s is \"%s\"", "%s is %f"};
        if (console != nullptr) PrintCvar(kQuery, cvar, nullptr);
        return CMDERR_NONE;
    }
    if (cvar->flags & CON_FLAG_PROTECTED) return CMDERR_PROTECTED;
    // Only the first argument sets the value; further words are ignored.
    return ChangeValue(cvar, ConvertArgument(parsed.Argument(0), cvar->type));
}

CvarValue CmdSystem::GetArg(int32_t index, uint32_t type) const {
    // An out-of-range index yields zero rather than failing, so handlers can read optional
    // arguments.
    if (index < 0 || index >= parsed.ArgCount()) return CvarZero();
    return ConvertArgument(parsed.Argument(index), type);
}

void CmdSystem::Complete(const char* line) {
    if (line == nullptr || line[0] == '\0') return;
    if (strnlen(line, kMaxCompletionLength + 1) > kMaxCompletionLength) return;
    Tokenize(line);
    // Without a console the cursor is unknown, and the line is completed as if the cursor were on
    // its first word.
    const int32_t wordIndex = console != nullptr ? ArgIndexAtCursor(line, console->GetCursorPos()) : 0;
    if (wordIndex == 0) {
        // The name is at most 256 characters here, so the star fits.
        char* const name = parsed.Name();
        const size_t nameLength = std::strlen(name);
        // The star turns the name into a prefix pattern, for example "sv_gr" becomes "sv_gr*".
        name[nameLength] = '*';
        name[nameLength + 1] = '\0';
        char prefix[kMaxNameLength + 1] = {};
        // One byte is kept back from the prefix buffer for its terminator.
        ListEntries(KIND_COMMAND | KIND_CVAR, name, prefix, sizeof prefix - 1);
        if (prefix[0] != '\0' && console != nullptr) console->CompleteArgument(prefix);
        return;
    }
    ConBase* const entry = FindInBucket(parsed.NameBucket(), parsed.Name());
    if (entry == nullptr || entry->kind != KIND_COMMAND) return;
    CompletionHandler completer = static_cast<Command*>(entry)->completer;
    // The completer gets the index among the arguments, so word 1, the first argument, arrives as
    // 0.
    if (platform::IsCallable(completer))
        CallOwnerCode(*entry, "completion of", [completer, wordIndex] { completer(wordIndex - 1); });
}
