// A plugin that fails where it is told to, for the kernel's tests of what a
// plugin may do to it. The string cvar "fault" (made with seta) names the
// place that throws: load, unload, frame, device, command, complete or
// change. Its command throws std::bad_alloc, its frame callback an int, the
// other places std::runtime_error. Built with THROW_IN_VERSION, SCGetVersion
// throws.
//
// faulty_run runs its argument as a line, and the frame callback runs
// faulty_frame_line when it holds one; each says so after the line has run,
// so a line that unloads the plugin runs while the plugin's code is on the
// stack and the saying uses it after.
#include <cstring>
#include <new>
#include <stdexcept>

#include "quorvel/sdk.h"

namespace {

ICmdSystemAccessor* commands = nullptr;
IConsole* console = nullptr;
CvarValue* frameLine = nullptr;

template <typename Exception>
void ThrowAt(const char* place, Exception exception) {
    char fault[16] = {};
    CvarValue destination = CvarFromString(fault);
    if (commands->GetCvarValue("fault", CVAR_STRING, &destination, sizeof fault) != CMDERR_NONE) return;
    if (std::strcmp(fault, place) == 0) throw exception;
}

void RunAndSay(const char* line, const char* saying) {
    commands->Execute(line);
    console->Print("%s", saying);
}

void Run() {
    ThrowAt("command", std::bad_alloc());
    CvarValue line;
    commands->GetArg(&line, 0, CVAR_STRING);
    RunAndSay(line.asString != nullptr ? line.asString : "", "faulty ran");
}

void Complete(int32_t) {
    ThrowAt("complete", std::runtime_error("complete"));
    console->Print("faulty completes");
}

void Changed() {
    ThrowAt("change", std::runtime_error("change"));
    console->Print("faulty_var changed");
}

void Frame() {
    ThrowAt("frame", 42);
    if (frameLine->asString != nullptr && frameLine->asString[0] != '\0') RunAndSay(frameLine->asString, "faulty frame");
}

void DeviceLost() {
    ThrowAt("device", std::runtime_error("device"));
    console->Print("faulty device lost");
}

}  // namespace

extern "C" int32_t QUORVEL_CDECL SCGetVersion() {
#ifdef THROW_IN_VERSION
    throw std::runtime_error("version");
#else
    return QUORVEL_PLUGIN_VERSION;
#endif
}

extern "C" void QUORVEL_CDECL SCLoadModule(IPlugin* plugin) {
    commands = static_cast<ICmdSystemAccessor*>(plugin->GetInterface(QUORVEL_CMDSYSTEM_INTERFACE, nullptr));
    console = static_cast<IConsole*>(plugin->GetInterface(QUORVEL_CONSOLE_INTERFACE, nullptr));
    plugin->GetInterface(QUORVEL_DIRECT3D_INTERFACE, reinterpret_cast<void*>(&DeviceLost));
    commands->RegisterCommand("faulty_run", &Run, nullptr, &Complete, 0);
    commands->RegisterCvar("faulty_var", nullptr, CVAR_INT, CvarFromInt(0), &Changed, 0, nullptr);
    commands->RegisterCvar("faulty_frame_line", nullptr, CVAR_STRING, CvarFromString(""), nullptr, 0, &frameLine);
    plugin->SetFrameCallback(&Frame);
    console->Print("faulty loaded");
    ThrowAt("load", std::runtime_error("load"));
}

extern "C" void QUORVEL_CDECL SCUnloadModule() {
    console->Print("faulty unloaded");
    ThrowAt("unload", std::runtime_error("unload"));
}
