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
// Nothing the client throws unwinds into the game's frames: the hooks take
// themselves out instead. Once unhooked, a hook that other code still calls
// (a copy of its address kept by something that hooked the table after us)
// passes the call straight to the device's own method.
//
// One hooked device per process: the state is process-wide, and the hooks
// run on the thread that presents. Unhooking must not race a Present.
#ifndef QUORVEL_DEVICE_HOOKS_H
#define QUORVEL_DEVICE_HOOKS_H

#include <cstddef>
#include <cstdint>

#include "gamedata/game_calls.h"
#include "quorvel/loader.h"

// Direct3D 8's methods: standard calls with the object first on i386, as
// the game's own interfaces are.
#define QUORVEL_DEVICE_METHOD QUORVEL_GAME_INTERFACE

// IDirect3DDevice8::Present and ::Reset; pointers stand in for the
// rectangles, window, region and present parameters the hooks never read.
using PresentMethod = int32_t(QUORVEL_DEVICE_METHOD*)(void* device, const void* source, const void* destination,
                                                      void* window, const void* dirtyRegion);
using ResetMethod = int32_t(QUORVEL_DEVICE_METHOD*)(void* device, void* presentParameters);

constexpr size_t kResetSlot = QUORVEL_RESET_SLOT;
constexpr size_t kPresentSlot = QUORVEL_PRESENT_SLOT;

// Whose work the hooks do. A client that unhooks from inside a call is not
// called again.
class IDeviceHookClient {
public:
    // Before the device presents a frame, from the second frame on. False
    // when the client has unhooked: the hooks then stay out.
    virtual bool OnPresent(void* device) = 0;
    // Before the device resets.
    virtual void OnReset(void* device) = 0;
    // The first Present could not move the hooks into the method table (it
    // cannot be made writable): the jump is out again, the game keeps its
    // own methods, and the client is not called again.
    virtual void OnHookFailed() = 0;

protected:
    ~IDeviceHookClient() = default;
};

namespace device_hooks {

enum class InstallResult {
    kInstalled,
    // A client's hooks are in already, or the patch site already jumps into
    // this kernel: a second jump would save the first as Present's own
    // code, and Present would call itself for ever.
    kAlreadyHooked,
    // The patch address is not 5 bytes of executable code inside the
    // runtime module's image, or no jump could be placed or written.
    kNotHooked,
};

// Writes the jump at patchAddress, the first byte of the runtime's Present
// in the image of the module based at runtimeModule, after saving what
// stood there. Nothing is written unless the result is kInstalled.
InstallResult Install(const void* runtimeModule, uint8_t* patchAddress, IDeviceHookClient& client);

// Takes client's hooks out, as far as they got: the jump before the first
// Present, else the device's own Present and Reset back into its method
// table. client is not called again. Nothing happens when client's hooks
// are not in.
void Unhook(IDeviceHookClient& client);

}  // namespace device_hooks

#endif
