#include "kernel/host/device_hooks.h"

#include <cstring>

#include "platform/jump_code.h"
#include "platform/code_patch.h"
#include "platform/memory_access.h"

namespace {

struct HookState {
    IDeviceHookClient* client = nullptr;
    uint8_t* patchAddress = nullptr;
    uint8_t savedCode[kRelativeJumpSize] = {};
    // The recorded device's method table, and its own entries as the first
    // Present found them.
    void** methods = nullptr;
    PresentMethod ownPresent = nullptr;
    ResetMethod ownReset = nullptr;
};

HookState state;

int32_t QUORVEL_DEVICE_METHOD PresentHook(void* device, const void* source, const void* destination, void* window,
                                          const void* dirtyRegion);
int32_t QUORVEL_DEVICE_METHOD ResetHook(void* device, void* presentParameters);

void WriteHooks() {
    state.methods[kResetSlot] = reinterpret_cast<void*>(&ResetHook);
    state.methods[kPresentSlot] = reinterpret_cast<void*>(&PresentHook);
}

// The game's first Present, entered through the jump.
int32_t QUORVEL_DEVICE_METHOD FirstPresent(void* device, const void* source, const void* destination, void* window,
                                           const void* dirtyRegion) {
    void** methods = *static_cast<void***>(device);
    state.methods = methods;
    state.ownReset = reinterpret_cast<ResetMethod>(methods[kResetSlot]);
    state.ownPresent = reinterpret_cast<PresentMethod>(methods[kPresentSlot]);
    // Left writable: the entries are written again after every call.
    if (platform::MakeWritable(&methods[kResetSlot], 2 * sizeof(void*))) WriteHooks();
    platform::WriteCode(state.patchAddress, state.savedCode, sizeof state.savedCode);
    return state.ownPresent(device, source, destination, window, dirtyRegion);
}

int32_t QUORVEL_DEVICE_METHOD PresentHook(void* device, const void* source, const void* destination, void* window,
                                          const void* dirtyRegion) {
    const bool hooked = state.client->OnPresent(device);
    const int32_t result = state.ownPresent(device, source, destination, window, dirtyRegion);
    if (hooked) WriteHooks();
    return result;
}

int32_t QUORVEL_DEVICE_METHOD ResetHook(void* device, void* presentParameters) {
    state.client->OnReset(device);
    const int32_t result = state.ownReset(device, presentParameters);
    WriteHooks();
    return result;
}

// Where the jump at the patch address goes: the first Present itself, or,
// when that is out of a relative jump's reach, an absolute jump placed near.
const void* JumpTarget(uint8_t* patchAddress) {
    const void* target = reinterpret_cast<const void*>(&FirstPresent);
    uint8_t probe[kRelativeJumpSize];
    if (EncodeRelativeJump(probe, patchAddress, target)) return target;
    auto* thunk = static_cast<uint8_t*>(platform::MapMemoryNear(patchAddress, kAbsoluteJumpSize));
    if (thunk != nullptr) EncodeAbsoluteJump(thunk, target);
    return thunk;
}

}  // namespace

namespace device_hooks {

bool Install(uint8_t* patchAddress, IDeviceHookClient& client) {
    if (!platform::IsReadableMemory(patchAddress, sizeof state.savedCode)) return false;
    const void* target = JumpTarget(patchAddress);
    uint8_t jump[kRelativeJumpSize];
    if (target == nullptr || !EncodeRelativeJump(jump, patchAddress, target)) return false;
    state = HookState{};
    state.client = &client;
    state.patchAddress = patchAddress;
    std::memcpy(state.savedCode, patchAddress, sizeof state.savedCode);
    return platform::WriteCode(patchAddress, jump, sizeof jump);
}

void Unhook() {
    if (state.methods == nullptr) return;
    state.methods[kResetSlot] = reinterpret_cast<void*>(state.ownReset);
    state.methods[kPresentSlot] = reinterpret_cast<void*>(state.ownPresent);
}

}  // namespace device_hooks
