/*
 * Defines the weapon and property name tables that the actor commands search and print, and the
 * per-slot cycles that cycleweapon steps through. Each cycle is a short list of jumps. Step scans
 * its list for the current id and returns that jump's target, or id + 1 when there is none.
 * NextInCycle chooses one of four lists by slot: 0, 1 to 5, 6, and any slot above 6.
 */
#include "plugin/actor_tables.h"

namespace parlow {

const char* const kWeaponNames[kWeaponCount] = {
    "Empty",                  // 0
    "Special Action",
    "Knuckle Duster",
    "Knife",
    "Baseball Bat",
    "Molotov Cocktail",       // 5
    "Colt Detective Special",
    "S&W Model 27 Magnum",
    "S&W Model 10 M&P",
    "Colt 1911",
    "Thompson 1928",          // 10
    "Pumpgun",
    "Saw-off Shotgun",
    "US Rifle M1903 Springfield",
    "Mosin-Nagant 1891/30",
    "Grenade",                // 15
    "Key",
    "Bucket",
    "Flashlight",
    "Documents",
    "Bar",                    // 20
    "Papers",
    "Bomb",
    "Door Keys",
    "Safe Key",
    "Crowbar",                // 25
    "Plane Ticket",
    "Package",
    "Wooden Plank",
    "Bottle",
    "Small Key",              // 30
    "Sword",
    "Dog's Head",
    "Thompson 1928 no sound",
    "Pumpgun no sound",
};

const char* const kPropertyNames[kPropertyCount] = {
    "Strength",   "Health",       "HealthHandL",  "HealthHandR", "HealthLegL", "HealthLegR",
    "Reactions",  "Speed",        "Aggressivity", "Intelligence", "Shooting",  "Sight",
    "Hearing",    "Driving",      "Mass",         "Morale",
};

namespace {

// Every cycle steps an id to id + 1 except at these points.
struct Jump {
    uint32_t from, to;
};

constexpr Jump kSlot0Jumps[] = {{0, 2}, {15, 25}, {25, 28}, {29, 31}, {31, 33}, {34, 0}};
constexpr Jump kSlots1To5Jumps[] = {{0, 2}, {3, 5}, {9, 15}, {15, 25}, {25, 29}, {29, 0}};
constexpr Jump kSlot6Jumps[] = {{0, 4}, {4, 10}, {14, 20}, {20, 28}, {28, 31}, {31, 33}, {34, 0}};
constexpr Jump kSlots7To11Jumps[] = {{1, 16}, {19, 21}, {24, 26}, {27, 30}, {30, 32}, {32, 0}};

template <uint32_t N>
uint32_t Step(const Jump (&jumps)[N], uint32_t id) {
    // In slot 0, id 15 is a jump and goes to 25, id 16 is not and goes to 17, and 34 goes back to
    // 0, which closes the cycle.
    for (const Jump& jump : jumps)
        if (jump.from == id) return jump.to;
    // An id with no jump, including one past the end of the list, simply goes up by one.
    return id + 1;
}

}  // namespace

uint32_t NextInCycle(uint32_t slot, uint32_t id) {
    if (slot == 0) return Step(kSlot0Jumps, id);
    if (slot <= 5) return Step(kSlots1To5Jumps, id);
    if (slot == 6) return Step(kSlot6Jumps, id);
    // Every slot above 6 takes this list; the range itself is checked by the command before the
    // call.
    return Step(kSlots7To11Jumps, id);
}

}  // namespace parlow
