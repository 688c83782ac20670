#include "kernel/host/kernel.h"

#include "kernel/kernel_error.h"

bool Kernel::FrameUpdate() {
    if (!initialised) Start(true);
    // Start-up and the first restore share a frame, which is then drawn.
    if (restorePending) RestoreDeviceObjects();
    if (console->open && renderer) renderer->DrawConsole();
    input->Poll();
    plugins->RunFrameCallbacks(console->open);
    return true;
}

void Kernel::ReleaseDeviceObjects() {
    if (font) font->ReleaseFontObjects();
    if (plugins) plugins->RunDeviceLostCallbacks();
    if (input) input->Unacquire();
    if (renderer) renderer->ReleaseBackground();
    restorePending = true;
}

void Kernel::RestoreDeviceObjects() {
    if (platform.graphics != nullptr && !font) CreateGraphicsObjects();
    // Layout prints its own problems and goes on without a background.
    if (renderer) renderer->LayoutConsole();
    input->Acquire();
    if (font && font->RestoreFontObjects() != 0) throw KernelError{"Error while restoring font related objects!"};
    restorePending = false;
}
