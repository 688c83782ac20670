// The cheat switches: nine commands that rewrite a few bytes of the host
// game's code, each taking one integer, non-zero to switch the cheat on and
// zero to write back the game's own bytes. The game's code is their only
// state: nothing here remembers which cheats are on. Another mod may have
// rewritten the same code, so a switch first looks at every site it would
// write and leaves the game alone, saying so, when one holds bytes that are
// neither the game's nor the cheat's.
#ifndef QUORVEL_PLUGIN_CHEAT_COMMANDS_H
#define QUORVEL_PLUGIN_CHEAT_COMMANDS_H

namespace parlow {

// Registers the cheat switches, in the game data's order.
void RegisterCheatCommands();

}  // namespace parlow

#endif
