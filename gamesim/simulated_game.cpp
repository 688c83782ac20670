/*
 * Builds one simulated game and answers questions about it. Create checks the version and that no
 * other game is current, then maps the image range and the heap. It sets GameFunctions::current to
 * the new game, and only then lays out the image and the world. Layout takes memory from the heap
 * front to back in a fixed sequence. LayOutImage must run before LayOutWorld because NewCar writes
 * the carMethods table it makes. The query methods keep no copy of the world: they read the game
 * record back through the gamedata readers, so whatever a caller wrote into game memory shows up.
 */
#include "gamesim/simulated_game.h"

#include <cstring>

#include "gamedata/cheat_sites.h"
#include "gamedata/game_address.h"
#include "gamedata/game_objects.h"
#include "gamedata/game_vector.h"
#include "gamedata/game_versions.h"
#include "gamedata/object_pool.h"
#include "gamesim/game_functions.h"
#include "gamesim/jump_thunk.h"
#include "platform/memory_access.h"

namespace gamesim {

using namespace gamedata;

namespace {

// Byte length of the image range at kImageBegin; the same value maps it and unmaps it.
constexpr uint32_t kImageSize = kImageEnd - kImageBegin;
constexpr int32_t kMoney = 1000;
// Every object gets exactly kObjectSize bytes, so this fails the build if the farthest field
// offset any kind uses would fall outside one object.
static_assert(SimulatedGame::kObjectSize >= kLargestExtent, "an object too small for its fields");

}  // namespace

// On an unknown name, world is left as it was and the result is false.
bool ParseWorld(const std::string& name, World& world) {
    if (name == "default") world = World::kDefault;
    else if (name == "empty") world = World::kEmpty;
    else if (name == "noplayer") world = World::kNoPlayer;
    else return false;
    return true;
}

// The version is checked first so that kBuilds[version] stays in range.
std::unique_ptr<SimulatedGame> SimulatedGame::Create(int version, World world, std::string& error) {
    if (version < 0 || version >= kVersionCount) {
        error = "unknown game version " + std::to_string(version);
        return nullptr;
    }
    // A non-null current means another game still holds the fixed addresses.
    if (GameFunctions::current != nullptr) {
        error = "a simulated game is laid out already";
        return nullptr;
    }
    std::unique_ptr<SimulatedGame> game(new SimulatedGame(kBuilds[version]));
    if (!game->Map(error)) return nullptr;
    // Set only after Map succeeds. A game whose mapping failed is destroyed with current still
    // null, so its destructor leaves current alone.
    GameFunctions::current = game.get();
    game->LayOutImage();
    game->LayOutWorld(world);
    return game;
}

SimulatedGame::~SimulatedGame() {
    // Only the current game clears the pointer, so destroying any other instance cannot unhook the
    // live one.
    if (GameFunctions::current == this) GameFunctions::current = nullptr;
    platform::UnmapFixedMemory(image, kImageSize);
}

bool SimulatedGame::Map(std::string& error) {
    image = platform::MapFixedMemory(kImageBegin, kImageSize);
    // Both failures give the same message. An image already mapped when the heap fails is released
    // by the destructor.
    if (image == nullptr || !heap.Map()) {
        error = "address range in use";
        return false;
    }
    return true;
}

void SimulatedGame::LayOutImage() {
    WriteField(GamePointer(kSignatures[build.version].address), 0, kSignatures[build.version].expected);
    for (const Cheat& cheat : kCheats) {
        for (uint32_t i = 0; i < cheat.siteCount; ++i) {
            const CheatSite& site = cheat.sites[i];
            uint8_t* code = GamePointer(site.address[build.version]);
            if (site.off[build.version] != nullptr) std::memcpy(code, site.off[build.version], site.length);
            else std::memset(code, 0xCC, site.length);  // free space the game never runs
        }
    }
    const VersionAddresses& at = build.addresses;
    WriteVector(GamePointer(at.cameraForward), 0, {0.0f, 0.0f, 1.0f});

    // The scene root is a 16-byte object whose first word is a method table. In that table, slot
    // createFrameSlot jumps to CreateFrame. The root cell holds the root's 32-bit game address.
    uint8_t* sceneRoot = heap.Allocate(16);
    WriteField(sceneRoot, 0, NewMethodTable(at.createFrameSlot, {{at.createFrameSlot, CodeOf(&GameFunctions::CreateFrame)}}));
    WriteField(GamePointer(at.sceneRootCell), 0, GameAddress(sceneRoot));
    // The game object is 16 zeroed bytes with no method table.
    WriteField(GamePointer(at.gameObjectCell), 0, GameAddress(heap.Allocate(16)));
    // Slots 7 and 11 get thunks and the other slots stay zero. Both tables are kept as game
    // addresses for later objects.
    frameMethods = NewMethodTable(11, {{7, CodeOf(&GameFunctions::FrameSlot7)}, {11, CodeOf(&GameFunctions::FrameSlot11)}});
    carMethods = NewMethodTable(kCarSetFrameSlot, {{kCarSetFrameSlot, CodeOf(&GameFunctions::CarSetFrame)}});

    const std::pair<uint32_t, const void*> entries[] = {
        {at.loadModel, CodeOf(&GameFunctions::LoadModel)},
        {at.createObject, CodeOf(&GameFunctions::CreateObject)},
        {at.setFlag, CodeOf(&GameFunctions::SetFlag)},
        {at.registerObject, CodeOf(&GameFunctions::RegisterObject)},
        {at.applyToRegistration, CodeOf(&GameFunctions::ApplyToRegistration)},
        {at.repairCar, CodeOf(&GameFunctions::RepairCar)},
    };
    // Overwrites the start of each game function the plugin calls, so a call at that game address
    // runs the simulator's version.
    for (const auto& entry : entries) WriteJump(GamePointer(entry.first), entry.second);
}

// The table is slotCount*4 zeroed bytes, and each listed slot gets its own thunk. For example,
// slot 7 is written at offset (7-1)*4 = 24, and unlisted slots stay zero.
uint32_t SimulatedGame::NewMethodTable(uint32_t slotCount,
                                       std::initializer_list<std::pair<uint32_t, const void*>> slots) {
    uint8_t* table = heap.Allocate(slotCount * 4);
    for (const auto& slot : slots) {
        uint8_t* thunk = heap.Allocate(kJumpSize);
        WriteJump(thunk, slot.second);
        WriteField(table, (slot.first - 1) * 4, GameAddress(thunk));
    }
    return GameAddress(table);
}

void SimulatedGame::LayOutWorld(World world) {
    // The empty world allocates nothing and never writes the record pointer cell.
    if (world == World::kEmpty) return;
    uint8_t* record = heap.Allocate(kRecordSize);
    // Begin and end both start at the array, so the count is 0. Append moves end forward 4 bytes
    // per entry.
    const uint32_t array = GameAddress(heap.Allocate(kArrayCapacity * 4));
    WriteField(record, kRecordObjectsBegin, array);
    WriteField(record, kRecordObjectsEnd, array);
    WriteField(record, kRecordMoney, kMoney);
    WriteField(GamePointer(build.addresses.gameRecordPointer), 0, GameAddress(record));

    uint8_t* player = NewActor(kTypePlayer, 100, 0, 200, 0, 0, 1);
    WriteField<uint32_t>(player, kActorSlots, 6);       // Colt Detective Special
    WriteField<uint32_t>(player, kActorSlots + 4, 6);   // loaded
    WriteField<uint32_t>(player, kActorSlots + 8, 30);  // in the pocket
    for (uint32_t p = 0; p < kActorPropertyCount; ++p) WriteField(player, kActorProperties + 4 * p, p + 0.5f);
    // Entry 0 is always appended, even as null in the noplayer world. That keeps the later indices
    // fixed: 2 actor, 3 parked car, 4 passenger, 5 thing, 6 moving car.
    Append(world == World::kNoPlayer ? nullptr : player);
    Append(nullptr);
    Append(NewActor(kTypeActor, 110, 0, 200, 1, 0, 0));

    const CarFields& car = build.car;
    uint8_t* parked = NewCar();
    WriteVector(parked, kObjectPosition, {50, 0, 50});
    WriteVector(parked, kObjectDirection, {0, 0, 1});
    WriteVector(parked, car.position, {55, 1, 60});
    WriteVector(parked, car.forward, {0, 0, 1});
    WriteField(parked, car.fuel, 20.0f);
    Append(parked);

    uint8_t* passenger = NewActor(kTypeActor, 1, 2, 3, 0, 0, 0);
    // The passenger's car field holds the parked car's game address, so the dump shows it as "car
    // 3".
    WriteField(passenger, kActorCar, GameAddress(parked));
    Append(passenger);

    uint8_t* thing = NewObject(9);
    WriteVector(thing, kObjectPosition, {7, 8, 9});
    Append(thing);

    uint8_t* moving = NewCar();
    WriteVector(moving, kObjectPosition, {300, 0, 300});
    WriteVector(moving, kObjectDirection, {1, 0, 0});
    WriteVector(moving, car.position, {300, 0, 300});
    WriteVector(moving, car.forward, {1, 0, 0});
    // Speed (3,0,4) has magnitude 5 along the car's +x heading.
    WriteVector(moving, car.speed, {3, 0, 4});
    WriteField(moving, car.fuel, 50.0f);
    WriteField<uint8_t>(moving, car.engineRunning, 1);
    WriteField<uint8_t>(moving, car.engineRunning2, 1);
    Append(moving);
}

uint8_t* SimulatedGame::NewObject(uint32_t type) {
    uint8_t* object = heap.Allocate(kObjectSize);
    // Allocate hands back zeroed bytes, so only the type is written. A full heap gives null, which
    // is passed on to the caller.
    if (object != nullptr) WriteField(object, kObjectType, type);
    return object;
}

uint8_t* SimulatedGame::NewActor(uint32_t type, float x, float y, float z, float dx, float dy, float dz) {
    uint8_t* actor = NewObject(type);
    WriteVector(actor, kObjectPosition, {x, y, z});
    WriteVector(actor, kObjectDirection, {dx, dy, dz});
    // Only plain actors get 1.0 in every property; the player's values are set by the caller.
    if (type == kTypeActor)
        for (uint32_t p = 0; p < kActorPropertyCount; ++p) WriteField(actor, kActorProperties + 4 * p, 1.0f);
    return actor;
}

uint8_t* SimulatedGame::NewCar() {
    uint8_t* car = NewObject(kTypeCar);
    if (car == nullptr) return nullptr;
    const CarFields& fields = build.car;
    // Offset 0 holds the car method table made in LayOutImage; it is zero if LayOutImage has not
    // run yet.
    WriteField(car, 0, carMethods);
    WriteVector(car, fields.up, {0, 1, 0});
    WriteField(car, fields.powerFactor, 1.0f);
    WriteField(car, fields.health, 100.0f);
    return car;
}

void SimulatedGame::Append(uint8_t* object) {
    // Once the array holds kArrayCapacity entries, further objects are dropped silently.
    if (ObjectCount() >= kArrayCapacity) return;
    uint8_t* record = Record();
    // end is the game address of the next free entry. The object goes there, then end moves on by
    // one 4-byte entry.
    const uint32_t end = ReadField<uint32_t>(record, kRecordObjectsEnd);
    WriteField(GamePointer(end), 0, GameAddress(object));
    WriteField(record, kRecordObjectsEnd, end + 4);
}

uint8_t* SimulatedGame::Record() const { return GameRecord(build); }

ObjectArray SimulatedGame::Objects() const { return ReadObjectArray(build); }

uint32_t SimulatedGame::ObjectCount() const { return Objects().count; }

uint8_t* SimulatedGame::Object(uint32_t index) const {
    const ObjectArray objects = Objects();
    return index < objects.count ? objects.Entry(index) : nullptr;
}

int32_t SimulatedGame::IndexOf(const void* object) const {
    // Null returns -1 without scanning, so empty entries never count as a match.
    if (object == nullptr) return -1;
    const ObjectArray objects = Objects();
    for (uint32_t i = 0; i < objects.count; ++i)
        if (objects.Entry(i) == object) return static_cast<int32_t>(i);
    return -1;
}

std::string SimulatedGame::NameOf(const void* object) const {
    const int32_t index = IndexOf(object);
    // Objects not in the array are named "-".
    return index >= 0 ? std::to_string(index) : "-";
}

}  // namespace gamesim
