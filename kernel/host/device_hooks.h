// How the kernel gets into the game's frames. A one-shot 5-byte jump in
// place of the first instruction of the runtime's Present catches the
// game's first Present; that call moves the hooks into the device's method
// table (Reset and Present), takes the jump out and presents. From then on
// every Present runs the client's frame work first and every Reset lets the
// client release its device objects first, and after each call both table
// entries are written again, whatever else wrote there meanwhile.
//
// The hooks are ordinary functions with the device methods' own signatures
// and calling convention, so the game's arguments and results pass through
// untouched and the registers its calls rely on are kept by the compiler.
// One hooked device per process: the state is process-wide, and the hooks run
// on the thread that presents.
#ifndef QUORVEL_DEVICE_HOOKS_H
#define QUORVEL_DEVICE_HOOKS_H

#include <cstddef>
#include <cstdint>

#include "gamedata/game_calls.h"

// Direct3D 8's methods: standard calls with the object first on i386, as
// the game's own interfaces are.
#define QUORVEL_DEVICE_METHOD QUORVEL_GAME_INTERFACE

// IDirect3DDevice8::Present and ::Reset; pointers stand in for the
// rectangles, window, region and present parameters the hooks never read.
using PresentMethod = int32_t(QUORVEL_DEVICE_METHOD*)(void* device, const void* source, const void* destination,
                                                      void* window, const void* dirtyRegion);
using ResetMethod = int32_t(QUORVEL_DEVICE_METHOD*)(void* device, void* presentParameters);

// Zero-based indices in the device's method table.
constexpr size_t kResetSlot = 14;
constexpr size_t kPresentSlot = 15;

// Whose work the hooks do.
class IDeviceHookClient {
public:
    // Before the device presents a frame, from the second frame on. False
    // when the client has unhooked: the hooks then stay out.
    virtual bool OnPresent(void* device) = 0;
    // Before the device resets.
    virtual void OnReset(void* device) = 0;

protected:
    ~IDeviceHookClient() = default;
};

namespace device_hooks {

// Writes the jump at patchAddress, the first byte of the runtime's Present,
// after saving what stood there. False, with nothing written, when the
// code cannot be patched or no jump can be placed within reach.
bool Install(uint8_t* patchAddress, IDeviceHookClient& client);

// Writes the device's own Present and Reset back into its method table: the
// game calls them directly from then on. Nothing to do before the first
// Present.
void Unhook();

}  // namespace device_hooks

#endif
