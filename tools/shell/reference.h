// The command reference: every command and cvar the kernel and its plugins
// have registered, as a Markdown page, from the registry itself.
#ifndef QUORVEL_SHELL_REFERENCE_H
#define QUORVEL_SHELL_REFERENCE_H

#include <string>

#include "kernel/cmdsystem/cmd_system.h"
#include "kernel/host/plugin_manager.h"

// Sections: the kernel's commands, its cvars, the commands quorvel.ini adds,
// then each plugin's commands and cvars; names in order within each.
std::string CommandReference(const CmdSystem& commands, const CPluginManager& plugins);

#endif
