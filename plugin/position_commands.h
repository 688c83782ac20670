// The commands of the position list: read and set an object's position,
// capture it into the list, name, delete, list, save and load entries.
#ifndef QUORVEL_PLUGIN_POSITION_COMMANDS_H
#define QUORVEL_PLUGIN_POSITION_COMMANDS_H

namespace parlow {

// Registers the commands of the position list.
void RegisterPositionCommands();

}  // namespace parlow

#endif
