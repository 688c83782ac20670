/*
 * Joins the device hooks to the kernel: InstallHook patches the runtime's Present once, and after
 * that each Present passes the device to the binding and the kernel before the frame update, and
 * each Reset makes the kernel release its device objects.
 */
#include "kernel/host/game_host.h"

#include "kernel/kernel_error.h"

void GameHost::InstallHook(uint8_t* runtimeBase, uint32_t presentOffset, int gameVersion) {
    if (runtimeBase == nullptr) return ShowFatalError(box, "d3d8.dll not loaded!");
    if (gameVersion < 0) return ShowFatalError(box, "Unknown game version detected!");
    // A wrong offset from the loader must not become a write into the void.
    if (!device_hooks::Install(runtimeBase + presentOffset, *this))
        ShowFatalError(box, "Unable to hook the Direct3D 8 device!");
}

bool GameHost::OnPresent(void* device) {
    binding.BindDevice(device);
    kernel.SetGameDevice(device);
    try {
        if (!kernel.Initialised() && device == nullptr) throw KernelError{"Invalid IDirect3DDevice8 device!"};
        return kernel.FrameUpdate();
    } catch (const KernelError& error) {
        ShowFatalError(box, error.message);
        // Unhooking here and returning false together keep the hooks out of every later frame once
        // an error has been shown.
        device_hooks::Unhook();
        return false;
    }
}

void GameHost::OnReset(void*) { kernel.ReleaseDeviceObjects(); }
