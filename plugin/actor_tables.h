// The names the actor commands take and print: weapons and items by the id
// the game stores in an inventory slot, the sixteen actor properties in the
// order the game keeps them, and the order cycleweapon steps through.
#ifndef QUORVEL_PLUGIN_ACTOR_TABLES_H
#define QUORVEL_PLUGIN_ACTOR_TABLES_H

#include <cstdint>

namespace parlow {

constexpr uint32_t kWeaponCount = 35;
extern const char* const kWeaponNames[kWeaponCount];

constexpr uint32_t kPropertyCount = 16;
extern const char* const kPropertyNames[kPropertyCount];

// The id after id in the cycle of slot (0 to 11).
uint32_t NextInCycle(uint32_t slot, uint32_t id);

}  // namespace parlow

#endif
