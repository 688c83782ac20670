// Commands a player may turn on in the options file: find, help, bindlist
// and pluginlist. Without the option none of them exists, so a script or a
// plugin that defines these names itself keeps working.
#ifndef QUORVEL_EXTRA_COMMANDS_H
#define QUORVEL_EXTRA_COMMANDS_H

#include "kernel/cmdsystem/builtins.h"

// Registers them, owned by the kernel, on the targets of the latest
// RegisterBuiltins.
void RegisterExtraCommands();

// True for the name of one of them.
bool IsExtraCommand(const char* name);

#endif
