// The host game without the game: a world laid out in the process at the
// real addresses of one build, so the kernel and the game plugin find it as
// they would find the game. It holds exactly what they read and write:
//
//  - in the game's image (0x00400000 to 0x00700000): the build's signature
//    word, the game record pointer cell, the camera's forward vector, the
//    cells of the scene root and the game object, the model loader object,
//    every cheat site with the game's own bytes (routine areas 0xCC), and at
//    each game function the plugin calls a jump into a simulator function;
//  - in a heap mapped below 4 GB: the game record (object array, money), the
//    objects, method tables and frames.
//
// The simulated functions record each call and act as the game would, as
// far as the callers can tell. One simulated game at a time: the addresses
// are fixed.
#ifndef QUORVEL_GAMESIM_SIMULATED_GAME_H
#define QUORVEL_GAMESIM_SIMULATED_GAME_H

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/object_pool.h"
#include "gamesim/game_heap.h"

namespace gamesim {

// default: the table in README.md; empty: no game record; noplayer: the
// default world with entry 0 empty.
enum class World { kDefault, kEmpty, kNoPlayer };

// What one of the game's car-making functions hands back, to try its
// callers on a game gone wrong: what it made, null, or what it made without
// its method table.
enum class Handout { kMade, kNull, kNoMethods };

struct Handouts {
    Handout frame = Handout::kMade;         // the scene root's new frame
    Handout object = Handout::kMade;        // the game object's new object
    Handout registration = Handout::kMade;  // the game object's registration
};

// False for a name that is not a world.
bool ParseWorld(const std::string& name, World& world);

class SimulatedGame {
public:
    // Every object has room for the fields of every kind.
    static constexpr uint32_t kObjectSize = 0x2400;
    static constexpr uint32_t kArrayCapacity = 256;

    // Lays out the world for build version (0 to 2). Null, with error set,
    // when the fixed memory is in use ("address range in use") or another
    // simulated game exists.
    static std::unique_ptr<SimulatedGame> Create(int version, World world, std::string& error);
    // Unmaps everything.
    ~SimulatedGame();
    SimulatedGame(const SimulatedGame&) = delete;
    SimulatedGame& operator=(const SimulatedGame&) = delete;

    int Version() const { return build.version; }
    const gamedata::GameBuild& Build() const { return build; }
    // The game record, null in the empty world; read as the kernel and the
    // plugin read it, so a world spoilt by a test is seen as they see it.
    uint8_t* Record() const;
    uint32_t ObjectCount() const;
    // The entry at index as it is (stale or not); null for an empty entry or
    // an index past the end.
    uint8_t* Object(uint32_t index) const;
    // The index of object in the array, -1 when it is not there.
    int32_t IndexOf(const void* object) const;
    // The game calls so far, each "ROLE ARGS", objects named by index.
    const std::vector<std::string>& Calls() const { return calls; }
    // The world as stable text, one fact per line.
    std::string Dump() const;
    // Dump() into the file at path; false when it cannot be written whole.
    bool WriteDump(const std::string& path) const;
    // From now on the car-making functions hand back these.
    void SetHandouts(Handouts wanted) { handouts = wanted; }

private:
    friend struct GameFunctions;

    explicit SimulatedGame(const gamedata::GameBuild& build) : build(build) {}
    bool Map(std::string& error);
    void LayOutImage();
    void LayOutWorld(World world);
    // A zeroed object of type with the method table its kind has.
    uint8_t* NewObject(uint32_t type);
    uint8_t* NewActor(uint32_t type, float x, float y, float z, float dx, float dy, float dz);
    uint8_t* NewCar();
    void Append(uint8_t* object);
    // A method table of slotCount entries, slot (counted from 1) jumping to target.
    uint32_t NewMethodTable(uint32_t slotCount, std::initializer_list<std::pair<uint32_t, const void*>> slots);
    void Record(const std::string& call) { calls.push_back(call); }
    gamedata::ObjectArray Objects() const;
    std::string NameOf(const void* object) const;

    const gamedata::GameBuild& build;
    void* image = nullptr;
    GameHeap heap;
    uint32_t carMethods = 0;
    uint32_t frameMethods = 0;
    std::vector<std::string> calls;
    Handouts handouts;
};

}  // namespace gamesim

#endif
