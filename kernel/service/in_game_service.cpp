#include "kernel/service/in_game_service.h"

#include <cstdio>
#include <exception>
#include <new>

#include "kernel/kernel_error.h"
#include "platform/guarded_call.h"

namespace {

constexpr const char* kUnableToHook = "Unable to hook the Direct3D 8 device!";
constexpr const char* kRetired =
    "The console is off until the game restarts; the game's own Present and Reset run without it.";

}  // namespace

InGameService::~InGameService() { device_hooks::Unhook(*this); }

void InGameService::InstallHook(uint8_t* runtimeBase, uint32_t presentOffset, int gameVersion) {
    if (runtimeBase == nullptr) return ShowFatalError(box, "d3d8.dll not loaded!");
    if (gameVersion < 0) return ShowFatalError(box, "Unknown game version detected!");
    auto* patchAddress = reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(runtimeBase) + presentOffset);
    // A wrong offset from the loader must not become a write into the
    // game's data or the void.
    if (device_hooks::Install(runtimeBase, patchAddress, *this) == device_hooks::InstallResult::kNotHooked)
        ShowFatalError(box, kUnableToHook);
}

// The objects made on another device are released while that device is
// still the bound one, and made again on this one by the frame.
bool InGameService::OnPresent(void* device) {
    bool served = false;
    auto frame = [&] {
        try {
            kernel.SetGameDevice(device);
            binding.BindDevice(device);
            if (!kernel.Initialised() && device == nullptr) throw KernelError{"Invalid IDirect3DDevice8 device!"};
            served = kernel.FrameUpdate();
        } catch (...) {
            EndServiceOnException();
        }
    };
    RunContained(frame, "the console's frame work (Present)");
    return served;
}

void InGameService::OnReset(void*) {
    auto release = [&] {
        try {
            kernel.ReleaseDeviceObjects();
        } catch (...) {
            EndServiceOnException();
        }
    };
    RunContained(release, "the console's release before Reset");
}

template <typename Work>
void InGameService::RunContained(Work& work, const char* call) {
    platform::Fault fault;
    if (platform::RunGuarded(work, fault)) return;
    kernel.Report(CrashSite{nullptr, call}, fault, kRetired);
    device_hooks::Unhook(*this);
}

void InGameService::OnHookFailed() { ShowFatalError(box, kUnableToHook); }

void InGameService::EndService(const char* message) {
    ShowFatalError(box, message);
    device_hooks::Unhook(*this);
}

// Anything but the kernel's own error left an operation half done, so the
// kernel's state cannot be trusted any more: the service ends as after a
// fatal error rather than going on.
void InGameService::EndServiceOnException() {
    try {
        throw;
    } catch (const KernelError& error) {
        EndService(error.message);
    } catch (const std::bad_alloc&) {
        EndService("Out of memory!");
    } catch (const std::exception& error) {
        char message[160];
        std::snprintf(message, sizeof message, "Unexpected error: %s", error.what());
        EndService(message);
    } catch (...) {
        EndService("Unexpected error!");
    }
}
