/*
 * Registers the kernel's built-in commands and cvars and holds their handlers. RegisterBuiltins
 * stores the targets in a file-wide pointer that every context-free handler, completer and change
 * callback goes through. It then registers a fixed command table and the console cvars, keeping
 * their value cells. Handlers read arguments from the command system's current parse, print usage
 * when too few came, and pass the work to the targets or the key binder.
 */
#include "kernel/cmdsystem/builtins.h"

#include <strings.h>

#include "kernel/cmdsystem/error_text.h"
#include "kernel/kernel_error.h"
#include "text/file_name_completion.h"

namespace {

// The one current kernel: every context-free callback of the kernel (the
// built-in handlers, the file-name completer and the layout cvars' change
// callback) reaches the kernel's objects through it.
IBuiltinTargets* currentKernel = nullptr;

}  // namespace

namespace builtin {

// Valid only after RegisterBuiltins has stored its targets.
IBuiltinTargets& Targets() { return *currentKernel; }
CmdSystem& Commands() { return currentKernel->Commands(); }
IConsole& Console() { return currentKernel->Console(); }
int32_t ArgCount() { return Commands().GetArgCount(); }
// Reads from the single parse state, which every Execute or Complete overwrites, so a handler
// takes its arguments before running another line.
const char* Arg(int32_t index) { return Commands().GetArg(index, CVAR_STRING).asString; }

// For example, echo typed alone gives a count of 0, below the needed 1, so the usage is printed
// and true is returned.
bool MissingArguments(int32_t needed, const char* usage) {
    if (ArgCount() >= needed) return false;
    Console().Print("%s", usage);
    return true;
}

}  // namespace builtin

namespace {

using builtin::Arg;
using builtin::ArgCount;
using builtin::Commands;
using builtin::Console;
using builtin::MissingArguments;

void Restart() { currentKernel->RestartConsole(); }
void Reinit() { currentKernel->ReinitConsole(); }
void OnLayoutCvarChanged() { currentKernel->OnLayoutCvarChanged(); }
// The argument as the line was just split for completion.
void CompleteFileName(int32_t argumentIndex) {
    // Only the first argument is completed as a file name; a cursor on any later argument does
    // nothing.
    if (argumentIndex == 0) text::CompleteFileName(Console(), Arg(0));
}

void Echo() {
    if (!MissingArguments(1, "Usage: echo <string>")) Console().Print("%s", Arg(0));
}

void Exec() {
    if (MissingArguments(1, "Usage: exec <file>")) return;
    const CmdError result = Commands().ExecFile(Arg(0));
    // The command system says why it refuses a script, once a line.
    if (result == CMDERR_NONE || Commands().ScriptRefused()) return;
    // The failure's code becomes its message text through VFormatMessage and is printed to the
    // console.
    char message[kErrorMessageSize];
    VFormatMessage(result, message, sizeof message);
    Console().Print("%s", message);
}

void ConDump() {
    if (!MissingArguments(1, "Usage: condump <file>")) currentKernel->DumpConsole(Arg(0));
}

void ConClear() { currentKernel->ClearConsole(); }

// With no argument the pattern "*" matches every name; "cmdlist re*" lists only commands starting
// with re.
void ListKind(uint32_t kind) { Commands().ListEntries(kind, ArgCount() > 0 ? Arg(0) : "*", nullptr, 0); }
void CmdList() { ListKind(KIND_COMMAND); }
void CvarList() { ListKind(KIND_CVAR); }

// The key name, keymod and command text of a bind line: two arguments, or
// a keymod word and two more. False when the count is neither.
struct BindingArguments {
    const char* key = nullptr;
    uint32_t keymod = KEYMOD_NONE;
    const char* command = nullptr;
};

bool ReadBindingArguments(BindingArguments& binding) {
    const int32_t count = ArgCount();
    if (count != 2 && count != 3) return false;
    // The key and command are the last two arguments: "bind k quit" has count 2, so first is 0;
    // "bind ctrl k quit" has count 3, so first is 1.
    const int32_t first = count - 2;
    if (count == 3) {
        // The keymod word compares without regard to case; any other word there is skipped and
        // leaves KEYMOD_NONE.
        if (strcasecmp(Arg(0), "alt") == 0) binding.keymod = KEYMOD_ALT;
        else if (strcasecmp(Arg(0), "ctrl") == 0) binding.keymod = KEYMOD_CTRL;
    }
    binding.key = Arg(first);
    binding.command = Arg(first + 1);
    return true;
}

void Bind() {
    BindingArguments binding;
    if (!ReadBindingArguments(binding)) {
        Console().Print("Usage: bind <key> \"<cmd> <param>\"\nUsage: bind <keymod> <key> \"<cmd> <param>\"");
        return;
    }
    currentKernel->Binder().BindKey(binding.key, binding.keymod, binding.command);
}

void Rebind() {
    BindingArguments binding;
    if (!ReadBindingArguments(binding)) {
        Console().Print("Usage: rebind <key> \"<cmd> <param>\"\nUsage: rebind <keymod> <key> \"<cmd> <param>\"");
        return;
    }
    // Differs from bind only in calling UnbindKey on the key before binding it.
    currentKernel->Binder().UnbindKey(binding.key);
    currentKernel->Binder().BindKey(binding.key, binding.keymod, binding.command);
}

void Unbind() {
    if (!MissingArguments(1, "Usage: unbind <key>")) currentKernel->Binder().UnbindKey(Arg(0));
}

void UnbindAll() {
    // Clears by scan code rather than by name, covering every code below kScanCodeCount.
    for (uint32_t scanCode = 0; scanCode < KeyBinder::kScanCodeCount; ++scanCode)
        currentKernel->Binder().UnbindScanCode(scanCode);
}

// set, seta and setf: an existing cvar of the type takes the value as it is,
// protected or not and without its callback; a new name becomes a user cvar
// anyone may delete, read or take over.
void DefineCvar(uint32_t type, const char* usage) {
    if (MissingArguments(2, usage)) return;
    // "set x 5" has two arguments, so the value is Arg(1) with no help; "set x text 5" makes
    // Arg(1) the help and Arg(2) the value; later arguments are ignored.
    const int32_t valueIndex = ArgCount() == 2 ? 1 : 2;
    const char* name = Arg(0);
    const char* help = valueIndex == 2 ? Arg(1) : nullptr;
    // Converted to the command's cvar type, so setf reads the value as a float.
    const CvarValue value = Commands().GetArg(valueIndex, type);
    ConBase* entry = nullptr;
    if (Commands().FindEntry(name, &entry) == CMDERR_NONE) {
        // A command of that name, or a cvar of another type, is left as it is without any message.
        if (entry->kind != KIND_CVAR) return;
        auto* cvar = static_cast<Cvar*>(entry);
        if (cvar->type == type) cvar->AssignValue(value);
        return;
    }
    // A new name becomes a user-owned cvar with no change callback and no cell kept.
    Commands().RegisterCvar(name, OWNER_USER, help, type, value, nullptr,
                            CON_FLAG_DELETABLE | CON_FLAG_SHARED | CON_FLAG_REPLACEABLE, nullptr);
}

void SetA() { DefineCvar(CVAR_STRING, "Usage: seta <name> <help> <value>"); }
void Set() { DefineCvar(CVAR_INT, "Usage: set <name> <help> <value>"); }
void SetF() { DefineCvar(CVAR_FLOAT, "Usage: setf <name> <help> <value>"); }

void LoadModuleCommand() {
    if (!MissingArguments(1, "Usage: loadmodule <dll>")) currentKernel->LoadPlugin(Arg(0));
}

void UnloadModuleCommand() {
    if (!MissingArguments(1, "Usage: unloadmodule <dll>")) currentKernel->UnloadPlugin(Arg(0));
}

struct BuiltinCommand {
    const char* name;
    CommandHandler handler;
    const char* help;
    CompletionHandler completer;
};

// Registered in this order; exec, condump, loadmodule and unloadmodule complete file names.
const BuiltinCommand kCommands[] = {
    {"restart", &Restart, nullptr, nullptr},
    {"reinit", &Reinit, "Reinits console", nullptr},
    {"echo", &Echo, "Prints a string to console log", nullptr},
    {"exec", &Exec, "Executes a file", &CompleteFileName},
    {"condump", &ConDump, "Dumps console buffer content to a file", &CompleteFileName},
    {"conclear", &ConClear, "Clears console buffer", nullptr},
    {"cmdlist", &CmdList, "Lists all commands", nullptr},
    {"cvarlist", &CvarList, "Lists all cvars", nullptr},
    {"bind", &Bind, "Binds commands to keys", nullptr},
    {"rebind", &Rebind, "Binds commands to keys", nullptr},
    {"unbind", &Unbind, "Unbinds a key", nullptr},
    {"unbindall", &UnbindAll, "Unbinds all keys", nullptr},
    {"seta", &SetA, "Creates/Sets a cvar", nullptr},
    {"set", &Set, "Creates/Sets a cvar", nullptr},
    {"setf", &SetF, "Creates/Sets a cvar", nullptr},
    {"loadmodule", &LoadModuleCommand, "Loads a plugin dll", &CompleteFileName},
    {"unloadmodule", &UnloadModuleCommand, "Unloads a plugin dll", &CompleteFileName},
};

void RegisterCvar(const char* name, uint32_t type, CvarValue value, const char* help, ChangeCallback onChange,
                  uint32_t flags, CvarValue** cell) {
    // A refusal stops RegisterBuiltins at that cvar, leaving the commands and earlier cvars
    // registered.
    if (Commands().RegisterCvar(name, OWNER_KERNEL, help, type, value, onChange, flags, cell) != CMDERR_NONE)
        throw KernelError{"Unable to create cvar!"};
}

}  // namespace

void RegisterBuiltins(IBuiltinTargets& targets, BuiltinCvarPointers& cells) {
    // Stored first because Commands() below goes through currentKernel.
    currentKernel = &targets;
    // With flags 0, no command is marked deletable, shared or replaceable.
    for (const BuiltinCommand& command : kCommands)
        Commands().RegisterCommand(command.name, OWNER_KERNEL, command.handler, command.help, command.completer, 0);

    RegisterCvar("con_autorestart", CVAR_INT, CvarFromInt(0), nullptr, nullptr, 0, &cells.autorestart);
    // The geometry and alpha cvars share one change callback reaching OnLayoutCvarChanged;
    // con_autorestart and con_texture have none.
    RegisterCvar("con_posx", CVAR_INT, CvarFromInt(0), "Console Window X Position", &OnLayoutCvarChanged, 0, &cells.posX);
    RegisterCvar("con_posy", CVAR_INT, CvarFromInt(0), "Console Window Y Position", &OnLayoutCvarChanged, 0, &cells.posY);
    RegisterCvar("con_width", CVAR_INT, CvarFromInt(0), "Console Window Width", &OnLayoutCvarChanged, 0, &cells.width);
    RegisterCvar("con_height", CVAR_INT, CvarFromInt(0), "Console Window Height", &OnLayoutCvarChanged, 0, &cells.height);
    RegisterCvar("con_alpha", CVAR_INT, CvarFromInt(128), "Console Background Alpha", &OnLayoutCvarChanged, 0, &cells.alpha);
    RegisterCvar("con_texture", CVAR_STRING, CvarFromString("console.png"), "Console Background Texture", nullptr, 0,
                 &cells.texture);
    // Protected, so SetCvar and a "name value" line refuse it, while set, seta and setf still
    // change it; no cell is kept.
    RegisterCvar("version", CVAR_STRING, CvarFromString("Quorvel v1.0.200.1 x86"), nullptr, nullptr,
                 CON_FLAG_PROTECTED, nullptr);
}
