// The kernel inside the game's process: it hooks the game's device, runs the
// kernel in the game's frames and around its resets, and ends its service
// with the fatal-error box when start-up or a restore fails, giving the game
// its own Present and Reset back. Nothing the kernel throws goes past it into
// the game's frames. On Windows a fault in the kernel's own work retires the
// console instead: a report in the crash log, the game's own Present and
// Reset back, and nothing of the kernel runs again. The game's own Present
// and Reset run outside that frame: a fault of theirs is the game's.
#ifndef QUORVEL_IN_GAME_SERVICE_H
#define QUORVEL_IN_GAME_SERVICE_H

#include <cstdint>

#include "kernel/service/device_hooks.h"
#include "kernel/service/fatal_error.h"
#include "kernel/service/kernel.h"

// Told of the game's device whenever a Present brings it: the graphics
// adapter draws on whichever device the game presents with.
class IDeviceBinding {
public:
    virtual void BindDevice(void* device) = 0;

protected:
    ~IDeviceBinding() = default;
};

class InGameService final : private IDeviceHookClient {
public:
    InGameService(KernelBackends& supplied, IDeviceBinding& binding, IFatalErrorBox& box)
        : kernel(supplied), binding(binding), box(box) {}
    // Takes its hooks out first: no Present reaches a kernel that is gone.
    ~InGameService();
    InGameService(const InGameService&) = delete;
    InGameService& operator=(const InGameService&) = delete;

    // Hooks the runtime's Present at runtimeBase + presentOffset. runtimeBase
    // is null when d3d8.dll is not loaded, gameVersion -1 when no build of
    // the game was recognised, and the offset must lead to code inside the
    // runtime: otherwise the box tells so, and nothing is patched. When a
    // kernel's hooks are in already, this one stays out without a word.
    void InstallHook(uint8_t* runtimeBase, uint32_t presentOffset, int gameVersion);
    Kernel& TheKernel() { return kernel; }

private:
    bool OnPresent(void* device) override;
    void OnReset(void* device) override;
    void OnHookFailed() override;
    // Runs the kernel's work of one call of the game's; a fault retires it.
    template <typename Work>
    void RunContained(Work& work, const char* call);
    // The box with message, and the game's own methods back.
    void EndService(const char* message);
    // The same with the message of what was thrown; inside a handler only.
    void EndServiceOnException();

    Kernel kernel;
    IDeviceBinding& binding;
    IFatalErrorBox& box;
};

#endif
