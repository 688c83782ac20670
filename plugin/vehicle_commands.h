// The commands that act on cars: spawning one by model name (or alias)
// beside the player, speed and orientation, the car's fields, repair, the
// tempomat that holds the player's car at a speed, and the aliases file.
#ifndef QUORVEL_PLUGIN_VEHICLE_COMMANDS_H
#define QUORVEL_PLUGIN_VEHICLE_COMMANDS_H

namespace parlow {

// Registers the vehicle and alias commands.
void RegisterVehicleCommands();

// A frame of the tempomat: holds the player's car at the target speed
// while it is enabled.
void HoldTempomat();

}  // namespace parlow

#endif
