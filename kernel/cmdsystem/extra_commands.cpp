/*
 * Defines the kernel's extra console commands find, help, bindlist and pluginlist.
 * RegisterExtraCommands registers them under OWNER_KERNEL with no completer and no flags. Find
 * rejoins its words and searches names and help texts. Help looks one entry up and prints its help
 * and kind; for a cvar it adds type, value and default, then prints flag names and the owner's
 * name. IsExtraCommand tells whether a name is in the same table.
 */
#include "kernel/cmdsystem/extra_commands.h"

#include <cstring>
#include <string>

#include "kernel/cmdsystem/error_text.h"

using builtin::Arg;
using builtin::Commands;
using builtin::Console;
using builtin::MissingArguments;

namespace {

// The words of the line as one text, so "find background alpha" needs no quotes.
void Find() {
    // Returns early when MissingArguments reports fewer than one word.
    if (MissingArguments(1, "Usage: find <text>")) return;
    std::string text = Arg(0);
    // Words are rejoined with one space, so arguments background and alpha search for "background
    // alpha".
    for (int32_t i = 1; i < builtin::ArgCount(); ++i) text += std::string(" ") + Arg(i);
    Commands().FindEntries(text.c_str());
}

// Names follow the table's order, and unknown bits are ignored: shared with protected gives
// "shared, protected".
std::string FlagNames(uint32_t flags) {
    static const struct {
        uint32_t flag;
        const char* name;
    } kFlags[] = {{CON_FLAG_DELETABLE, "deletable"}, {CON_FLAG_SHARED, "shared"}, {CON_FLAG_PROTECTED, "protected"},
                  {CON_FLAG_PERSISTENT, "persistent"}, {CON_FLAG_REPLACEABLE, "replaceable"}};
    std::string names;
    for (const auto& known : kFlags)
        if (flags & known.flag) names += (names.empty() ? "" : ", ") + std::string(known.name);
    return names.empty() ? "none" : names;
}

void PrintCvarValue(const Cvar& cvar) {
    // The default is null after a failed copy, and is then shown as empty.
    const char* const def = cvar.defaultText != nullptr ? cvar.defaultText : "";
    switch (cvar.type) {
    case CVAR_INT: Console().Print("  int cvar: %d (default %s)", cvar.value.asInt, def); break;
    case CVAR_STRING: Console().Print("  string cvar: \"%s\" (default \"%s\")", cvar.Text(), def); break;
    default: Console().Print("  float cvar: %f (default %s)", static_cast<double>(cvar.value.asFloat), def); break;
    }
}

void Help() {
    if (MissingArguments(1, "Usage: help <command or cvar>")) return;
    ConBase* entry = nullptr;
    // A missing name prints the registry's own error text.
    const CmdError found = Commands().FindEntry(Arg(0), &entry);
    if (found != CMDERR_NONE) {
        Console().Print("%s", ErrorText(found));
        return;
    }
    if (entry->help != nullptr) Console().Print("%s - %s", entry->name, entry->help);
    else Console().Print("%s", entry->name);
    if (entry->kind == KIND_CVAR) PrintCvarValue(*static_cast<const Cvar*>(entry));
    else Console().Print("  command");
    Console().Print("  flags: %s", FlagNames(entry->flags).c_str());
    Console().Print("  owner: %s", builtin::Targets().OwnerName(entry->owner).c_str());
}

void BindList() { builtin::Targets().Binder().ListBindings(); }

void PluginList() { builtin::Targets().ListPlugins(); }

struct ExtraCommand {
    const char* name;
    CommandHandler handler;
    const char* help;
};

const ExtraCommand kExtraCommands[] = {
    {"find", &Find, "Lists the commands and cvars whose name or help holds a text"},
    {"help", &Help, "Tells what a command or cvar is: help, type, value, default, flags, owner"},
    {"bindlist", &BindList, "Lists the key bindings as bind lines"},
    {"pluginlist", &PluginList, "Lists the loaded plugins"},
};

}  // namespace

// Results are ignored, so a name already taken keeps its existing entry.
void RegisterExtraCommands() {
    for (const ExtraCommand& command : kExtraCommands)
        Commands().RegisterCommand(command.name, OWNER_KERNEL, command.handler, command.help, nullptr, 0);
}

// Exact, case-sensitive match; name must not be null.
bool IsExtraCommand(const char* name) {
    for (const ExtraCommand& command : kExtraCommands)
        if (std::strcmp(command.name, name) == 0) return true;
    return false;
}
