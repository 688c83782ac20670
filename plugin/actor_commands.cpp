/*
 * Implements the console commands that change actors, money and inventories by reading and writing
 * fields of game objects at offsets given by the game data. Each command checks its argument count
 * with MissingArguments, resolves the actor id with ResolveActor and stops when that gives null.
 * Movement is built from the camera's forward vector and its cross product with kUp. move applies
 * one step at once, while +move and -move set and clear bits in plugin.movement, which
 * MoveHeldActor applies each frame. RegisterActorCommands registers the pl_speed cvar, then the
 * command table.
 */
#include "plugin/actor_commands.h"

#include <strings.h>

#include <cstdint>

#include "gamedata/game_address.h"
#include "gamedata/game_objects.h"
#include "plugin/actor_tables.h"
#include "plugin/completion.h"
#include "plugin/game_access.h"
#include "plugin/guarded.h"
#include "plugin/vector3.h"

namespace parlow {

using namespace gamedata;

namespace {

// The distance pl_speed gives, per second: the cvar is the distance of one
// 33-millisecond frame.
constexpr float kFramesPerSecond = 30.30303f;

// One bit per direction, so several held directions are kept together in
// plugin.movement.directions.
enum : uint8_t { kForward = 0x01, kBackward = 0x02, kLeft = 0x04, kRight = 0x08, kRise = 0x10, kSink = 0x20 };

// With pl_speed at 1, a 33 ms frame gives 1 × 0.033 × 30.30303, about 1.0, and a 66 ms frame about
// 2.0, so speed does not depend on frame rate. Callers check plugin.speed first.
float StepLength() { return plugin.speed->asFloat * plugin.frameSeconds * kFramesPerSecond; }

// Read afresh at each call, so movement follows the camera as it turns.
Vector3 CameraForward() { return ReadVector(GamePointer(plugin.build->addresses.cameraForward), 0); }

// Reads the position, adds the offset and writes the result back.
void AddToPosition(uint8_t* object, Vector3 offset) {
    WriteVector(object, kObjectPosition, Add(ReadVector(object, kObjectPosition), offset));
}

// The first character of a text argument, 0 when it is missing.
char FirstCharacter(int32_t index) {
    const char* text = TextArgument(index);
    return text != nullptr ? text[0] : '\0';
}

// The direction bit of a letter in either case, 0 for any other.
uint8_t DirectionBit(char letter) {
    switch (letter) {
    case 'f': case 'F': return kForward;
    case 'b': case 'B': return kBackward;
    case 'l': case 'L': return kLeft;
    case 'r': case 'R': return kRight;
    case 'u': case 'U': return kRise;
    case 'd': case 'D': return kSink;
    default: return 0;
    }
}

// A missing direction is an unknown one.
void ReportInvalidDirection(char letter) {
    if (letter == '\0') plugin.console->Print("Invalid direction! ()");
    else plugin.console->Print("Invalid direction! (%c)", letter);
}

void QUORVEL_CDECL SetMoney() {
    if (MissingArguments(1, "Usage: setmoney <value>")) return;
    // Null while the game's object pool is not set up.
    uint8_t* record = GameRecord(*plugin.build);
    if (record == nullptr) {
        plugin.console->Print("Object Pool not initialized!");
        return;
    }
    // The value is written as given, with no range check.
    WriteField(record, kRecordMoney, IntArgument(0));
}

void QUORVEL_CDECL Move() {
    if (MissingArguments(1, "Usage: move <id> <dir>")) return;
    if (plugin.speed == nullptr) {
        plugin.console->Print("Cvar pl_speed not registered!");
        return;
    }
    const char letter = FirstCharacter(1);
    uint8_t* actor = ResolveActor(IntArgument(0));
    if (actor == nullptr) return;
    // side is forward crossed with up, so left adds side and right subtracts it.
    const float d = StepLength();
    const Vector3 forward = CameraForward();
    const Vector3 side = NormalisedIfLong(Cross(forward, kUp));
    // Any other letter does nothing and prints nothing, unlike +move, which reports it.
    switch (letter) {  // lower case only, unlike +move
    case 'f': AddToPosition(actor, Scale(forward, d)); break;
    case 'b': AddToPosition(actor, Scale(forward, -d)); break;
    case 'u': AddToPosition(actor, Scale(kUp, d)); break;
    case 'd': AddToPosition(actor, Scale(kUp, -d)); break;
    case 'l': AddToPosition(actor, Scale(side, d)); break;
    case 'r': AddToPosition(actor, Scale(side, -d)); break;
    default: break;
    }
}

void QUORVEL_CDECL StartMoving() {
    if (MissingArguments(1, "Usage: +move <id> <dir>")) return;
    if (plugin.speed == nullptr) {
        plugin.console->Print("pl_speed cvar not available!");
        return;
    }
    // The target is set even when the letter is invalid. A later +move moves every held direction
    // over to the new id.
    plugin.movement.target = IntArgument(0);
    const char letter = FirstCharacter(1);
    const uint8_t bit = DirectionBit(letter);
    if (bit == 0) ReportInvalidDirection(letter);
    // An invalid letter gives bit 0, so the OR leaves the held set unchanged.
    plugin.movement.directions |= bit;
}

void QUORVEL_CDECL StopMoving() {
    if (MissingArguments(1, "Usage: -move <dir>")) return;
    const char letter = FirstCharacter(1);
    const uint8_t bit = DirectionBit(letter);
    if (bit == 0) ReportInvalidDirection(letter);
    // With bit 0, ~bit is all ones, so an invalid letter clears nothing.
    plugin.movement.directions &= static_cast<uint8_t>(~bit);
}

// A slot holds the id at +0, the loaded count at +4 and the pocket count at +8.
uint32_t SlotOffset(uint32_t slot) { return kActorSlots + slot * kActorSlotSize; }

void QUORVEL_CDECL GiveWeapon() {
    if (MissingArguments(5, "Usage: giveweapon <id> <slot> <weapon> <loaded> <pocket>")) return;
    const int32_t slot = IntArgument(1);
    const char* weapon = TextArgument(2);
    const int32_t loaded = IntArgument(3), pocket = IntArgument(4);
    uint8_t* actor = ResolveActor(IntArgument(0));
    if (actor == nullptr) return;
    // The unsigned cast turns a negative slot into a huge value (-1 becomes 4294967295), so one
    // comparison refuses both negative and too-high slots.
    if (static_cast<uint32_t>(slot) >= kActorSlotCount) {
        plugin.console->Print("Invalid Slot! (%d)", slot);
        return;
    }
    uint32_t id = 0;
    while (id < kWeaponCount && (weapon == nullptr || strcasecmp(kWeaponNames[id], weapon) != 0)) ++id;
    if (id == kWeaponCount) {
        plugin.console->Print("Weapon %s not found!", weapon != nullptr ? weapon : "");
        return;
    }
    const uint32_t at = SlotOffset(static_cast<uint32_t>(slot));
    WriteField(actor, at, id);
    WriteField(actor, at + 4, loaded);
    WriteField(actor, at + 8, pocket);
}

// Resolves the actor and checks the slot of the first two arguments; null
// after printing why when either fails.
uint8_t* ActorWithSlot(uint32_t& slot) {
    // The same unsigned cast as in GiveWeapon, so a negative slot fails the range check below.
    slot = static_cast<uint32_t>(IntArgument(1));
    uint8_t* actor = ResolveActor(IntArgument(0));
    if (actor == nullptr) return nullptr;
    if (slot >= kActorSlotCount) {
        plugin.console->Print("Invalid Slot! (%u)", slot);
        return nullptr;
    }
    return actor;
}

constexpr uint32_t kFirstItemSlot = 7;

void QUORVEL_CDECL CycleWeapon() {
    if (MissingArguments(2, "Usage: cycleweapon <id> <slot>")) return;
    uint32_t slot = 0;
    uint8_t* actor = ActorWithSlot(slot);
    if (actor == nullptr) return;
    const uint32_t at = SlotOffset(slot);
    // The slot is refilled to 50 loaded and 250 in the pocket before its id moves on.
    WriteField<uint32_t>(actor, at + 4, 50);
    WriteField<uint32_t>(actor, at + 8, 250);
    const uint32_t next = NextInCycle(slot, ReadField<uint32_t>(actor, at));
    WriteField(actor, at, next);
    // For item slots the item count becomes slot - 6, so slot 7 gives 1 and slot 11 gives 5; when
    // the cycle comes back to id 0 the count becomes 0.
    if (slot >= kFirstItemSlot) WriteField<int32_t>(actor, kActorItemCount, next != 0 ? static_cast<int32_t>(slot - 6) : 0);
}

// The game's own setammo writes any slot; one outside the inventory is
// refused here, as its sister commands refuse it, rather than written.
void QUORVEL_CDECL SetAmmo() {
    if (MissingArguments(4, "Usage: setammo <id> <slot> <loaded> <pocket>")) return;
    const int32_t loaded = IntArgument(2), pocket = IntArgument(3);
    uint32_t slot = 0;
    uint8_t* actor = ActorWithSlot(slot);
    if (actor == nullptr) return;
    WriteField(actor, SlotOffset(slot) + 4, loaded);
    WriteField(actor, SlotOffset(slot) + 8, pocket);
}

void QUORVEL_CDECL SetNumOfItems() {
    if (MissingArguments(2, "Usage: setnumofitems <id> <num>")) return;
    const int32_t count = IntArgument(1);
    uint8_t* actor = ResolveActor(IntArgument(0));
    if (actor == nullptr) return;
    // The unsigned compare accepts 0 to 5; a negative count such as -1 becomes huge and is
    // refused.
    if (static_cast<uint32_t>(count) >= 6) {
        plugin.console->Print("Actor cannot have more than 5 items!");
        return;
    }
    WriteField(actor, kActorItemCount, count);
}

void QUORVEL_CDECL ListInventory() {
    if (MissingArguments(1, "Usage: listinventory <id>")) return;
    const uint8_t* actor = ResolveActor(IntArgument(0));
    if (actor == nullptr) return;
    plugin.console->Print("  Slot  Weapon/Item                   Loaded  Pocket\n"
                          "  ----  --------------------------    ------  ------");
    for (uint32_t slot = 0; slot < kActorSlotCount; ++slot) {
        const uint32_t id = ReadField<uint32_t>(actor, SlotOffset(slot));
        // Id 0 is an empty slot and gets no row.
        if (id == 0) continue;
        // An id the table does not know comes from the game, not from us.
        const char* name = id < kWeaponCount ? kWeaponNames[id] : "?";
        // %26s right-aligns the name under its 26-dash heading.
        plugin.console->Print("  %2u    %26s   %3u      %3u", slot, name, ReadField<uint32_t>(actor, SlotOffset(slot) + 4),
                              ReadField<uint32_t>(actor, SlotOffset(slot) + 8));
    }
}

void QUORVEL_CDECL ClearInventory() {
    if (MissingArguments(1, "Usage: clearinventory <id>")) return;
    uint8_t* actor = ResolveActor(IntArgument(0));
    if (actor == nullptr) return;
    // Zeroes four 4-byte words per slot starting at kActorSlots, so ids and counts all read 0 and
    // listinventory shows nothing afterwards.
    for (uint32_t word = 0; word < kActorSlotCount * 4; ++word) WriteField<uint32_t>(actor, kActorSlots + word * 4, 0);
}

void QUORVEL_CDECL GetProperties() {
    if (MissingArguments(1, "Usage: getproperties <id>")) return;
    const uint8_t* actor = ResolveActor(IntArgument(0));
    if (actor == nullptr) return;
    double p[kPropertyCount];
    // Property i is the float at kActorProperties + 4 × i. Values are kept as double because
    // printf receives floats as double anyway.
    for (uint32_t i = 0; i < kPropertyCount; ++i) p[i] = ReadField<float>(actor, kActorProperties + 4 * i);
    // The sixteen values are printed in kPropertyNames order.
    plugin.console->Print("Properties:\nStrength: %f\nHealth: %f\n HealthHandL: %f\n HealthHandR: %f\n HealthLegL: %f\n"
                          " HealthLegR: %f\nReactions: %f\nSpeed: %f\nAggressivity: %f\nIntelligence: %f\nShooting: %f\n"
                          "Sight: %f\nHearing: %f\nDriving: %f\nMass: %f\nMorale: %f\n",
                          p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14],
                          p[15]);
}

void QUORVEL_CDECL SetProperty() {
    if (MissingArguments(3, "Usage: setproperty <id> <prop> <value>")) return;
    const char* name = TextArgument(1);
    const float value = FloatArgument(2);
    uint8_t* actor = ResolveActor(IntArgument(0));
    if (actor == nullptr) return;
    uint32_t p = 0;
    while (p < kPropertyCount && (name == nullptr || strcasecmp(kPropertyNames[p], name) != 0)) ++p;
    if (p == kPropertyCount) {
        plugin.console->Print("Invalid property! (%s)", name != nullptr ? name : "");
        return;
    }
    // For example, "speed" matches index 7 and is written at kActorProperties + 28.
    WriteField(actor, kActorProperties + 4 * p, value);
}

void QUORVEL_CDECL CompleteWeapon(int32_t argumentIndex) {
    // Completes only the weapon argument, the third.
    if (argumentIndex == 2) CompleteFromTable(argumentIndex, kWeaponNames, kWeaponCount, "Weapons:");
}

void QUORVEL_CDECL CompleteProperty(int32_t argumentIndex) {
    // Completes only the property argument, the second.
    if (argumentIndex == 1) CompleteFromTable(argumentIndex, kPropertyNames, kPropertyCount, "Properties:");
}

// In the order they are registered.
constexpr Command kActorCommands[] = {
    {"setmoney", &SetMoney, "Sets money value", nullptr},
    {"move", &Move, "Moves an actor", nullptr},
    {"+move", &StartMoving, "Moves an actor", nullptr},
    {"-move", &StopMoving, nullptr, nullptr},
    {"giveweapon", &GiveWeapon, "Assigns weapons to actors", &CompleteWeapon},
    {"cycleweapon", &CycleWeapon, "Cycles through weapons", nullptr},
    {"setammo", &SetAmmo, "Sets ammo for a weapon in a specific slot", nullptr},
    {"setnumofitems", &SetNumOfItems, "Sets number of item slots", nullptr},
    {"listinventory", &ListInventory, "Lists inventory of actors", nullptr},
    {"clearinventory", &ClearInventory, "Clears the entire inventory of an actor", nullptr},
    {"getproperties", &GetProperties, "Shows properties of an actor", nullptr},
    {"setproperty", &SetProperty, "Sets a particular property of an actor", &CompleteProperty},
};

}  // namespace

// Adds a unit vector for each held bit, normalises the sum and scales it by one step, so two held
// directions move no farther than one. Forward and backward held together cancel out.
void MoveHeldActor() {
    const Movement& movement = plugin.movement;
    // Nothing held means no actor lookup this frame.
    if (plugin.speed == nullptr || movement.directions == 0) return;
    uint8_t* actor = ResolveActor(movement.target);
    if (actor == nullptr) return;
    const Vector3 forward = CameraForward();
    const Vector3 side = Cross(forward, kUp);
    Vector3 v = {0.0f, 0.0f, 0.0f};
    if (movement.directions & kForward) v = Add(v, forward);
    if (movement.directions & kBackward) v = Add(v, Scale(forward, -1.0f));
    if (movement.directions & kLeft) v = Add(v, side);
    if (movement.directions & kRight) v = Add(v, Scale(side, -1.0f));
    if (movement.directions & kRise) v = Add(v, kUp);
    if (movement.directions & kSink) v = Add(v, Scale(kUp, -1.0f));
    AddToPosition(actor, Scale(NormalisedIfLong(v), StepLength()));
}

void RegisterActorCommands() {
    // Registered with a default of 1.0. On failure plugin.speed is set to null, so move and +move
    // refuse to run and MoveHeldActor does nothing.
    if (plugin.commands->RegisterCvar("pl_speed", "Player Move Speed", CVAR_FLOAT, CvarFromFloat(1.0f), nullptr, 0,
                                      &plugin.speed) != CMDERR_NONE) {
        plugin.speed = nullptr;
        plugin.console->Print("Unable to register pl_speed cvar!");
    }
    // Registers the table in order once the cvar has been tried.
    RegisterCommands<kActorCommands>();
}

}  // namespace parlow
