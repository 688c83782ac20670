// The kernel's own commands and cvars.
//
// Registered once at start-up, all owned by the kernel and none deletable by
// plugins. The handlers are thin: they check their arguments, print a usage
// text when they are wrong, and pass the rest on to the key binder or to the
// kernel's other subsystems, which print their own failures. The command
// system knows those only through IBuiltinTargets.
#ifndef QUORVEL_BUILTINS_H
#define QUORVEL_BUILTINS_H

#include <cstdint>
#include <string>

#include "kernel/cmdsystem/builtin_cvars.h"
#include "kernel/cmdsystem/cmd_system.h"
#include "kernel/cmdsystem/key_binder.h"
#include "quorvel/iconsole.h"

// What the built-ins act on: the kernel, which wires the subsystems together.
class IBuiltinTargets {
public:
    virtual CmdSystem& Commands() = 0;
    // Where usage texts and messages go.
    virtual IConsole& Console() = 0;
    virtual KeyBinder& Binder() = 0;
    // conclear and condump.
    virtual void ClearConsole() = 0;
    virtual void DumpConsole(const char* path) = 0;
    // restart makes the background anew and lays out, reinit only lays out;
    // both do nothing while there is no device.
    virtual void RestartConsole() = 0;
    virtual void ReinitConsole() = 0;
    // Change callback of the layout cvars.
    virtual void OnLayoutCvarChanged() = 0;
    virtual void LoadPlugin(const char* name) = 0;
    virtual void UnloadPlugin(const char* name) = 0;
    // pluginlist and help: the loaded plugins, and who owns an entry.
    virtual void ListPlugins() = 0;
    virtual std::string OwnerName(ConOwner owner) = 0;

protected:
    ~IBuiltinTargets() = default;
};

// Registers the commands and cvars on targets.Commands() and keeps the value
// cells of the cvars in cells. Handlers get no context, so they act on the
// targets of the latest registration, which must outlive the registrations.
// Throws KernelError "Unable to create cvar!" when a cvar cannot be registered.
void RegisterBuiltins(IBuiltinTargets& targets, BuiltinCvarPointers& cells);

// What context-free handlers reach the targets of the latest registration
// through.
namespace builtin {

IBuiltinTargets& Targets();
CmdSystem& Commands();
IConsole& Console();
int32_t ArgCount();
// The argument (0 = first after the name) as text.
const char* Arg(int32_t index);
// True, after printing the usage text, when fewer than needed arguments came.
bool MissingArguments(int32_t needed, const char* usage);

}  // namespace builtin

#endif
