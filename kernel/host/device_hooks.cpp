#include "kernel/host/device_hooks.h"

#include <cstring>

#include "platform/code_patch.h"
#include "platform/jump_code.h"
#include "platform/memory_access.h"
#include "platform/module_image.h"

namespace {

struct HookState {
    // Null once unhooked: the hooks then only pass calls on.
    IDeviceHookClient* client = nullptr;
    uint8_t* patchAddress = nullptr;
    uint8_t savedCode[kRelativeJumpSize] = {};
    // The jump waits at the patch address for the first Present.
    bool jumpIn = false;
    // The recorded device's method table once the hooks are in it, and its
    // own entries as the first Present found them.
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

// The bytes go back over the jump the kernel wrote there itself a moment
// before, so the write finds the pages it could write then.
void TakeJumpOut() {
    if (state.jumpIn && platform::WriteCode(state.patchAddress, state.savedCode, sizeof state.savedCode))
        state.jumpIn = false;
}

void EndService() {
    state.client = nullptr;
    TakeJumpOut();
    if (state.methods == nullptr) return;
    state.methods[kResetSlot] = reinterpret_cast<void*>(state.ownReset);
    state.methods[kPresentSlot] = reinterpret_cast<void*>(state.ownPresent);
}

// The game's frames have no handlers for what the client throws: its
// service ends instead, and the game's call goes on.
template <typename Call>
bool Guarded(Call call) noexcept {
    try {
        return call();
    } catch (...) {
        EndService();
        return false;
    }
}

// The game's first Present, entered through the jump.
int32_t QUORVEL_DEVICE_METHOD FirstPresent(void* device, const void* source, const void* destination, void* window,
                                           const void* dirtyRegion) {
    void** methods = *static_cast<void***>(device);
    IDeviceHookClient* client = state.client;
    state.ownReset = reinterpret_cast<ResetMethod>(methods[kResetSlot]);
    state.ownPresent = reinterpret_cast<PresentMethod>(methods[kPresentSlot]);
    // Left writable: the entries are written again after every call.
    const bool hooked = client != nullptr && platform::MakeWritable(&methods[kResetSlot], 2 * sizeof(void*));
    if (hooked) {
        state.methods = methods;
        WriteHooks();
    }
    TakeJumpOut();
    if (client != nullptr && !hooked) {
        state.client = nullptr;
        Guarded([client] {
            client->OnHookFailed();
            return true;
        });
    }
    return state.ownPresent(device, source, destination, window, dirtyRegion);
}

int32_t QUORVEL_DEVICE_METHOD PresentHook(void* device, const void* source, const void* destination, void* window,
                                          const void* dirtyRegion) {
    IDeviceHookClient* client = state.client;
    const bool rehook = client != nullptr && Guarded([client, device] { return client->OnPresent(device); });
    const int32_t result = state.ownPresent(device, source, destination, window, dirtyRegion);
    if (rehook && state.client != nullptr) WriteHooks();
    return result;
}

int32_t QUORVEL_DEVICE_METHOD ResetHook(void* device, void* presentParameters) {
    if (IDeviceHookClient* client = state.client) {
        Guarded([client, device] {
            client->OnReset(device);
            return true;
        });
    }
    const int32_t result = state.ownReset(device, presentParameters);
    if (state.client != nullptr) WriteHooks();
    return result;
}

// Where the jump at the patch address goes: the first Present itself, or,
// when that is out of a relative jump's reach, an absolute jump placed near.
// Null when there is no such place.
const void* JumpTarget(uint8_t* patchAddress) {
    const void* target = reinterpret_cast<const void*>(&FirstPresent);
    uint8_t probe[kRelativeJumpSize];
    if (EncodeRelativeJump(probe, patchAddress, target)) return target;
    auto* thunk = static_cast<uint8_t*>(platform::MapMemoryNear(patchAddress, kAbsoluteJumpSize));
    if (thunk != nullptr) EncodeAbsoluteJump(thunk, target);
    return thunk;
}

bool JumpsIntoThisKernel(const uint8_t* patchAddress) {
    const void* destination = JumpDestination(patchAddress);
    return destination != nullptr &&
           platform::ModuleBaseOf(destination) == platform::ModuleBaseOf(reinterpret_cast<const void*>(&FirstPresent));
}

}  // namespace

namespace device_hooks {

InstallResult Install(const void* runtimeModule, uint8_t* patchAddress, IDeviceHookClient& client) {
    if (state.client != nullptr || JumpsIntoThisKernel(patchAddress)) return InstallResult::kAlreadyHooked;
    if (!platform::IsModuleCode(runtimeModule, patchAddress, kRelativeJumpSize)) return InstallResult::kNotHooked;
    const void* target = JumpTarget(patchAddress);
    uint8_t jump[kRelativeJumpSize];
    if (target == nullptr || !EncodeRelativeJump(jump, patchAddress, target)) return InstallResult::kNotHooked;
    // Ready before the jump is: the game may present at once.
    state = HookState{};
    state.client = &client;
    state.patchAddress = patchAddress;
    std::memcpy(state.savedCode, patchAddress, sizeof state.savedCode);
    state.jumpIn = true;
    if (platform::WriteCode(patchAddress, jump, sizeof jump)) return InstallResult::kInstalled;
    state = HookState{};
    return InstallResult::kNotHooked;
}

void Unhook(IDeviceHookClient& client) {
    if (state.client == &client) EndService();
}

}  // namespace device_hooks
