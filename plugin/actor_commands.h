// The commands that act on people in the game: movement (at once, or held
// with +move/-move and applied every frame), weapons and items, properties,
// and the player's money; and the cvar pl_speed they move by.
#ifndef QUORVEL_PLUGIN_ACTOR_COMMANDS_H
#define QUORVEL_PLUGIN_ACTOR_COMMANDS_H

namespace parlow {

// Registers pl_speed and the actor commands.
void RegisterActorCommands();

// A frame of +move: moves the held actor by the frame's step in the held
// directions, printing why not when it is not found.
void MoveHeldActor();

}  // namespace parlow

#endif
