// The built-in commands' view of the kernel.
#include "kernel/host/kernel.h"

void Kernel::ClearConsole() { console->ClearBuffer(); }

void Kernel::DumpConsole(const char* path) { console->DumpToFile(path); }

// Without a device there is no layout to rebuild.
void Kernel::RestartConsole() {
    if (!renderer) return;
    renderer->ReleaseBackground();
    renderer->LayoutConsole();
}

void Kernel::ReinitConsole() {
    if (renderer) renderer->LayoutConsole();
}

void Kernel::OnLayoutCvarChanged() {
    if (renderer) renderer->OnLayoutCvarChanged();
}

void Kernel::LoadPlugin(const char* name) { plugins->LoadPlugin(name); }

void Kernel::UnloadPlugin(const char* name) { plugins->UnloadPlugin(name); }

void Kernel::CompleteFileName(int32_t argumentIndex) { consoleKeys->CompleteFileName(argumentIndex); }
