// The kernel's own commands and cvars.
//
// Registered once at start-up, before the console exists, all owned by the
// kernel and none deletable by plugins. The handlers are thin: they check
// their arguments, print a usage text when they are wrong, and pass the
// rest on to the console, the key binder, the plugin manager or the
// renderer, which print their own failures.
#ifndef QUORVEL_BUILTINS_H
#define QUORVEL_BUILTINS_H

#include "kernel/cmdsystem/builtin_cvars.h"
#include "kernel/cmdsystem/cmd_system.h"

class CConsole;
class ConsoleRenderer;
class CPluginManager;
class KeyBinder;

// What the handlers work on. Start-up fills it as it creates the objects;
// it must outlive the registrations.
struct BuiltinTargets {
    CmdSystem* cmdSystem = nullptr;
    CConsole* console = nullptr;
    KeyBinder* binder = nullptr;
    CPluginManager* plugins = nullptr;
    // Set while there is a device to lay the console out on.
    ConsoleRenderer* renderer = nullptr;
    BuiltinCvarPointers cvars;
};

// Registers the commands and cvars on targets.cmdSystem and keeps the value
// cells of the cvars in targets.cvars. Throws KernelError "Unable to create
// cvar!" when a cvar cannot be registered.
void RegisterBuiltins(BuiltinTargets& targets);

#endif
