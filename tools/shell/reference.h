// The command reference: every command and cvar the kernel and its plugins
// have registered, as a Markdown page, from the registry itself.
#ifndef QUORVEL_SHELL_REFERENCE_H
#define QUORVEL_SHELL_REFERENCE_H

#include <map>
#include <string>
#include <vector>

#include "kernel/cmdsystem/cmd_system.h"
#include "kernel/service/plugin_manager.h"

// The argument forms of each command, as its usage text names them.
using CommandUsages = std::map<std::string, std::vector<std::string>>;

// The forms a command's output names: the rest of each line "Usage: NAME
// FORM".
std::vector<std::string> UsageForms(const std::string& name, const std::string& printed);

// Sections: the kernel's commands, its cvars, the commands quorvel.ini adds,
// then each plugin's commands and cvars; names in order within each.
std::string CommandReference(const CmdSystem& commands, const CPluginManager& plugins, const CommandUsages& usages);

#endif
