// The game plugin in a world gone wrong: a game record, object array, object
// or car seat that points where nothing lives any more, and counts no pool
// has. Nothing may be read or written through them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/game_address.h"
#include "gamedata/game_objects.h"
#include "gamedata/game_versions.h"
#include "gamedata/object_pool.h"
#include "gamesim/game_heap.h"
#include "platform/memory_access.h"
#include "plugin/game_access.h"
#include "tests/plugin/parlow_fixture.h"

namespace {

using namespace gamedata;
using Lines = std::vector<std::string>;

// Just past the simulated game's heap: nothing is mapped there.
constexpr uint32_t kNowhere = gamesim::GameHeap::kBegin + gamesim::GameHeap::kSize;

// Each test runs once per build index, and GetParam() selects both the simulated game's layout and
// the per-build address tables.
class BadWorld : public ParlowTest, public ::testing::WithParamInterface<int> {
protected:
    // Checks that kNowhere really is unmapped, so every stale pointer planted below points at
    // memory that cannot be read.
    BadWorld() : ParlowTest(GetParam()) { EXPECT_FALSE(platform::IsReadableMemory(GamePointer(kNowhere), 4)); }

    uint32_t RecordWord(uint32_t offset) const { return ReadField<uint32_t>(game->Record(), offset); }
    void SetRecordWord(uint32_t offset, uint32_t value) { WriteField(game->Record(), offset, value); }
    void SetEntry(uint32_t index, uint32_t address) {
        // The object array's start comes from the record's begin word, and each entry is 4 bytes,
        // so index 2 writes at begin + 8.
        WriteField(GamePointer(RecordWord(kRecordObjectsBegin)), index * 4, address);
    }
    // Makes an object of type at the heap's last bytes, so its fields run
    // past the mapped memory; returns its address.
    uint32_t ObjectAtTheHeapsEnd(uint32_t type) {
        // Only the first 0x100 bytes of the object are mapped, so a field at a larger offset lies
        // past the heap even though the type field reads correctly.
        const uint32_t address = kNowhere - 0x100;
        WriteField(GamePointer(address), kObjectType, type);
        return address;
    }
    // Object 0's car field now names address, so the plugin sees the player seated in whatever
    // lives there.
    void SeatPlayerIn(uint32_t address) { WriteField(game->Object(0), kActorCar, address); }
};

TEST_P(BadWorld, APoolThatCannotBeWalkedIsNotThere) {
    // This build's cell holding the game record's address, kept so the "record gone" case can be
    // undone.
    uint32_t* recordCell = GamePointer<uint32_t>(kAddresses[GetParam()].gameRecordPointer);
    // Saved so each case can be restored and the next one starts from an intact world.
    const uint32_t record = *recordCell, begin = RecordWord(kRecordObjectsBegin), end = RecordWord(kRecordObjectsEnd);
    const struct {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"a count past the pool's limit",
         [&] { SetRecordWord(kRecordObjectsEnd, begin + 4 * (kObjectPoolLimit + 1)); }},
        {"an end far past the heap", [&] { SetRecordWord(kRecordObjectsEnd, begin + 0x40000000); }},
        {"an array that is gone", [&] {
             // With the end seven words past the begin, the count still looks plausible, so only
             // the unreadable array marks the pool as gone.
             SetRecordWord(kRecordObjectsBegin, kNowhere);
             SetRecordWord(kRecordObjectsEnd, kNowhere + 7 * 4);
         }},
        {"a game record that is gone", [&] { *recordCell = kNowhere; }},
    };
    // Each case spoils the world, checks three commands, then puts back all three words before the
    // next case.
    for (const auto& c : cases) {
        c.spoil();
        EXPECT_EQ(Lines{"Object Pool not initialized!"}, Submit("listobjects")) << c.what;
        // Neither index -1 nor the in-range index 2 may be reached while the pool is unusable.
        EXPECT_EQ(Lines{"Object not found!"}, Submit("getproperties -1")) << c.what;
        EXPECT_EQ(Lines{"Object not found!"}, Submit("setproperty 2 health 5")) << c.what;
        *recordCell = record;
        SetRecordWord(kRecordObjectsBegin, begin);
        SetRecordWord(kRecordObjectsEnd, end);
    }
    *recordCell = kNowhere;
    // setmoney also reads through the record, so a missing record is reported like an absent pool.
    EXPECT_EQ(Lines{"Object Pool not initialized!"}, Submit("setmoney 5"));
    *recordCell = record;
    // After restoring, the money is still 1000 and object 2's field at kActorProperties + 4 is
    // still 1.0, so no spoiled call wrote anything.
    EXPECT_EQ(1000, ReadField<int32_t>(game->Record(), kRecordMoney));
    EXPECT_EQ(1.0f, Float(2, kActorProperties + 4));
}

TEST_P(BadWorld, StaleObjectsAreNotFound) {
    // Entry 2 points at unmapped memory, and entry 5 points at an actor whose fields run off the
    // heap.
    SetEntry(2, kNowhere);
    SetEntry(5, ObjectAtTheHeapsEnd(kTypeActor));
    const Lines listed = Submit("listobjects");
    ASSERT_EQ(7u, listed.size());  // the header, objects 0, 3, 4 and 6, the total
    EXPECT_EQ(" 4 Object(s)", listed.back());
    EXPECT_EQ(Lines{"Object not found!"}, Submit("getproperties 2"));
    EXPECT_EQ(Lines{"Object not found!"}, Submit("setproperty 5 health 5"));

    // A car at the heap's end must be refused in the same way, because its car fields also lie
    // past the mapped memory.
    SetEntry(6, ObjectAtTheHeapsEnd(kTypeCar));
    EXPECT_EQ(Lines{"Object not found!"}, Submit("carsethealth 6 5"));
}

TEST_P(BadWorld, ASeatInAStaleCarIsNoCar) {
    // Object 4 stays readable, but the car it sits in does not.
    WriteField(game->Object(4), kActorCar, kNowhere);  // its car has gone
    EXPECT_EQ(Lines{"Object not found!"}, Submit("repaircar 4"));
    EXPECT_EQ(Lines{"Object not found!"}, Submit("carsetspeed 4 10"));
    // Setting build lets this program's copy of ReadPosition run; the reset two lines below clears
    // this for later tests.
    parlow::plugin.build = &kBuilds[GetParam()];  // this program's copy of the plugin's code
    EXPECT_EQ(3.0f, parlow::ReadPosition(game->Object(4)).z);  // its own position, not a car's
    parlow::plugin = parlow::PluginState{};

    // The player now sits in a car whose fields run past the heap.
    SeatPlayerIn(ObjectAtTheHeapsEnd(kTypeCar));
    EXPECT_TRUE(Submit("carsettempomat 1").empty());
    Press(kKeyToggle);
    // With the tempomat on, this frame has to get through without reading through the unreadable
    // car.
    ClosedFrame(33);  // the tempomat has no car to hold
    Press(kKeyToggle);
    EXPECT_TRUE(Submit("createcar taxi.i3d").empty());
    // The new car gets the last index.
    const uint32_t created = game->ObjectCount() - 1;
    EXPECT_EQ(200.0f, Float(created, kCarFields[GetParam()].position + 8));  // beside the player on foot
}

TEST_P(BadWorld, AHeldMoveOfAnObjectThatWentStaleIsReportedEachFrame) {
    // The held move is started, the console is closed, and the prints so far are discarded, so
    // only the per-frame reports remain.
    Submit("+move 2 f");
    Press(kKeyToggle);
    TakePrinted();
    SetEntry(2, kNowhere);
    ClosedFrame(33);
    ClosedFrame(33);
    // Each frame after the object goes stale prints its own report, so two frames give two lines.
    EXPECT_EQ((Lines{"Object not found!", "Object not found!"}), TakePrinted());
}

// The calls of a whole spawn whose car gets index car.
Lines SpawnCalls(uint32_t car) {
    // Car is the object index the new car will receive, and it appears in the last four calls.
    const std::string index = std::to_string(car);
    return {"createframe 9", "loadmodel \"taxi.i3d\"", "frame 11", "frame 7", "createobject 4",
            "carframe " + index, "setflag " + index + " 1", "register " + index, "applyregistration " + index};
}

TEST_P(BadWorld, ACarIsSpawnedOnlyThroughLiveGameObjects) {
    using gamesim::Handout;
    const VersionAddresses& at = kAddresses[GetParam()];
    uint32_t* sceneRootCell = GamePointer<uint32_t>(at.sceneRootCell);
    uint32_t* gameObjectCell = GamePointer<uint32_t>(at.gameObjectCell);
    // The scene root's first word holds the address of its method table.
    uint32_t* sceneRootTable = GamePointer<uint32_t>(*sceneRootCell);  // its first word
    // The slot number counts from 1, so for example slot 3 is word index 2 of the method table.
    uint32_t* createFrame = GamePointer<uint32_t>(*sceneRootTable) + at.createFrameSlot - 1;
    const uint32_t saved[] = {*sceneRootCell, *gameObjectCell, *sceneRootTable, *createFrame};
    // Builds a spoil action that tells the simulated game what to hand out for the frame, the car
    // object and the registration.
    auto handOut = [&](Handout frame, Handout object, Handout registration) {
        return [this, frame, object, registration] { game->SetHandouts({frame, object, registration}); };
    };
    const Handout made = Handout::kMade, none = Handout::kNull, bare = Handout::kNoMethods;
    const struct {
        const char* what;
        std::function<void()> spoil;
        // Gives how many leading calls of a whole spawn happen before the failure; for example, 5
        // means everything up to createobject and nothing from carframe on.
        size_t callsMade;  // of a whole spawn
    } cases[] = {
        {"no scene root", [&] { *sceneRootCell = 0; }, 0},
        {"a scene root whose methods are gone", [&] { *sceneRootTable = kNowhere; }, 0},
        {"a scene root method that is gone", [&] { *createFrame = kNowhere; }, 0},
        {"no game object", [&] { *gameObjectCell = 0; }, 0},
        {"no frame", handOut(none, made, made), 1},
        {"a frame without methods", handOut(bare, made, made), 1},
        {"no car", handOut(made, none, made), 5},
        {"a car without methods", handOut(made, bare, made), 5},
        {"no registration", handOut(made, made, none), 8},
    };
    for (const auto& c : cases) {
        const size_t before = game->Calls().size();
        // Computed before spoiling, while ObjectCount still equals the index a new car would get.
        const Lines whole = SpawnCalls(game->ObjectCount());
        c.spoil();
        EXPECT_EQ(Lines{"Unable to spawn taxi.i3d!"}, Submit("createcar taxi.i3d")) << c.what;
        // Keeps only the calls made by this attempt.
        const Lines calls(game->Calls().begin() + static_cast<std::ptrdiff_t>(before), game->Calls().end());
        EXPECT_EQ(Lines(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.callsMade)), calls) << c.what;
        *sceneRootCell = saved[0];
        *gameObjectCell = saved[1];
        *sceneRootTable = saved[2];
        *createFrame = saved[3];
        // An empty list restores the default handouts.
        game->SetHandouts({});
    }
}

// One instantiation for each of the builds 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(Builds, BadWorld, ::testing::Values(0, 1, 2));

}  // namespace
