// Every way the kernel enters the plugin, guarded with the SDK's guard:
// nothing the plugin throws leaves it. A 32-bit mingw DLL unwinds with its
// own copy of the unwinder, which cannot carry an exception through the
// kernel's frames, so one that left would end the game. A failure is reported as the kernel reports a
// plugin's: "Plugin Parlow failed in WHERE!".
#ifndef QUORVEL_PLUGIN_GUARDED_H
#define QUORVEL_PLUGIN_GUARDED_H

#include <cstddef>
#include <iterator>
#include <utility>

#include "plugin/plugin_state.h"
#include "quorvel/guard.h"
#include "quorvel/sdk.h"

namespace parlow {

// Prints the failure line; name follows what when it is not null.
void ReportFailure(const char* what, const char* name);

// Runs code; whatever it throws stops here and is reported. False when it threw.
template <typename Code>
bool Guard(const char* what, const char* name, Code code) {
    return quorvel::GuardWith([what, name] { ReportFailure(what, name); }, code);
}

// A command as the plugin registers it: no flags.
struct Command {
    const char* name;
    CommandHandler handler;
    const char* help;
    CompletionHandler completer;
};

template <const auto& Table, size_t Index>
void QUORVEL_CDECL GuardedCommand() {
    Guard("command", Table[Index].name, Table[Index].handler);
}

template <const auto& Table, size_t Index>
void QUORVEL_CDECL GuardedCompletion(int32_t argumentIndex) {
    Guard("completion of", Table[Index].name, [argumentIndex] { Table[Index].completer(argumentIndex); });
}

// A function: the compiler would warn that a table's completer, a known
// function, is never null.
inline bool Completes(const Command& command) { return command.completer != nullptr; }

template <const auto& Table, size_t Index>
CompletionHandler GuardedCompleter() {
    return Completes(Table[Index]) ? &GuardedCompletion<Table, Index> : nullptr;
}

template <const auto& Table, size_t... Index>
void RegisterGuarded(std::index_sequence<Index...>) {
    (plugin.commands->RegisterCommand(Table[Index].name, &GuardedCommand<Table, Index>, Table[Index].help,
                                      GuardedCompleter<Table, Index>(), 0),
     ...);
}

// Registers every command of a table, in its order, each guarded.
template <const auto& Table>
void RegisterCommands() {
    RegisterGuarded<Table>(std::make_index_sequence<std::size(Table)>{});
}

// The frame routine, guarded; once it has thrown it is not run again, as
// the kernel drops a frame callback that throws.
template <PluginCallback Routine>
void QUORVEL_CDECL GuardedFrame() {
    if (!plugin.frameFailed) plugin.frameFailed = !Guard("frame callback", nullptr, Routine);
}

}  // namespace parlow

#endif
