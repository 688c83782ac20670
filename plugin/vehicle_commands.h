// The commands that act on cars: spawning one by model name (or alias)
// beside the player, speed and orientation, the car's fields, repair, the
// tempomat that holds the player's car at a speed, and the aliases file.
#ifndef QUORVEL_PLUGIN_VEHICLE_COMMANDS_H
#define QUORVEL_PLUGIN_VEHICLE_COMMANDS_H

namespace parlow {

// Registers the vehicle and alias commands with the handlers of the running
// build, and stores its tempomat-frame routine.
void RegisterVehicleCommands();
// Stores the car-spawn routine of the running build.
void ChooseCarSpawn();

// Forgets the aliases and the tempomat, as at load.
void ResetVehicles();

}  // namespace parlow

#endif
