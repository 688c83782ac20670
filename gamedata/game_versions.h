// The three builds of the host game the kernel and the game plugin know, and
// where each keeps what they use: the signature word that tells the builds
// apart, the game-wide cells, and the game's functions that the plugin calls.
// Addresses are absolute addresses in the game's process.
#ifndef QUORVEL_GAMEDATA_GAME_VERSIONS_H
#define QUORVEL_GAMEDATA_GAME_VERSIONS_H

#include <cstdint>

namespace gamedata {

constexpr int kVersionCount = 3;
constexpr int kNoVersion = -1;

// One 32-bit word of the game's code image per build, tested in index order.
struct VersionSignature {
    uint32_t address;
    uint32_t expected;
};

inline constexpr VersionSignature kSignatures[kVersionCount] = {
    {0x005FA9A0, 0x0065115C},
    {0x005BF49D, 0x006367B4},
    {0x005BFC3D, 0x0063788C},
};

struct VersionAddresses {
    // A cell holding the game record's address; 0 before the game has one.
    uint32_t gameRecordPointer;
    // Three floats: where the camera looks.
    uint32_t cameraForward;
    // Cells holding the scene root object and the game object.
    uint32_t sceneRootCell;
    uint32_t gameObjectCell;
    // The model loader object itself.
    uint32_t modelLoader;
    // Methods: called with their object first.
    uint32_t loadModel;            // model loader: load model into frame
    uint32_t createObject;         // game object: create object of a type
    uint32_t setFlag;              // new object: set flag
    uint32_t registerObject;       // game object: register object
    uint32_t applyToRegistration;  // applied to the registration result
    uint32_t repairCar;            // car: repair
    // The scene root's interface slot that creates a frame, counted from 1.
    uint32_t createFrameSlot;
};

inline constexpr VersionAddresses kAddresses[kVersionCount] = {
    {0x006F9464, 0x006F910C, 0x006F9520, 0x0065115C, 0x006F9418,
     0x00448940, 0x005FED70, 0x005C8730, 0x00425390, 0x005E3220, 0x00469AD0, 20},
    {0x00646D4C, 0x006BCA1C, 0x00646E08, 0x006367B4, 0x00646D00,
     0x00408A80, 0x0053F2E0, 0x0047A410, 0x0047A280, 0x005A71D0, 0x00422D50, 21},
    {0x00647E1C, 0x006BDAEC, 0x00647ED8, 0x0063788C, 0x00647DD0,
     0x004087E0, 0x0053F7D0, 0x0047AFE0, 0x0047AE50, 0x005A77C0, 0x00422BE0, 21},
};

// Interface slots of a frame the car spawn calls, counted from 1, in the
// order it calls them; and the car's own virtual slot that takes the frame.
constexpr uint32_t kFrameSlots[] = {11, 7};
constexpr uint32_t kCarSetFrameSlot = 19;

// The range of the game's image that holds every address above.
constexpr uint32_t kImageBegin = 0x00400000;
constexpr uint32_t kImageEnd = 0x00700000;

}  // namespace gamedata

#endif
