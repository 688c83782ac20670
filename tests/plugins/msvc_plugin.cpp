// A plugin built with the Microsoft ABI (clang in MSVC mode, no C runtime),
// as a Visual Studio plugin is: it goes through every slot of every
// interface, and says what each gave back, so the kernel's side of the
// boundary is checked against another compiler's calls.
//
// msvc_args takes an int, a float and a string and prints them back (its
// completer puts "completed" in place of the third); msvc_line plays with
// the input line; msvc_frames says how many frames its frame callback has
// seen. Cvars msvc_int, msvc_float and msvc_text say when they change.
#include <stdarg.h>

#include "quorvel/sdk.h"

// Floating point without the C runtime: the linker wants this symbol.
extern "C" int _fltused = 0;

namespace {

ICmdSystemAccessor* commands = nullptr;
IConsole* console = nullptr;
CvarValue* intCell = nullptr;
CvarValue* floatCell = nullptr;
CvarValue* textCell = nullptr;
int frames = 0;

// PrintV, reached through a va_list of our own making.
void Say(const char* format, ...) {
    va_list args;
    va_start(args, format);
    console->PrintV(format, args);
    va_end(args);
}

void QUORVEL_CDECL Args() {
    CvarValue number, fraction, text;
    commands->GetArg(&number, 0, CVAR_INT);
    commands->GetArg(&fraction, 1, CVAR_FLOAT);
    commands->GetArg(&text, 2, CVAR_STRING);
    console->Print("msvc_args: %d arguments: %d %f %s 0x%x", commands->GetArgCount(), number.asInt,
                   static_cast<double>(fraction.asFloat), text.asString != nullptr ? text.asString : "(none)",
                   static_cast<unsigned>(number.asInt));
}

void QUORVEL_CDECL CompleteArgs(int32_t argumentIndex) {
    if (argumentIndex == 2) console->CompleteArgument("completed");
}

void QUORVEL_CDECL Line() {
    console->SetInputLine("msvc typed this");
    console->SetCursorPos(4);
    char line[64];
    console->GetInputLine(line, sizeof line);
    Say("msvc_line: \"%s\", cursor %u", line, console->GetCursorPos());
    console->ClearInputLine();
    Say("msvc_line: cleared, cursor %u", console->GetCursorPos());
}

void QUORVEL_CDECL Frames() { Say("msvc_frames: %d", frames); }

void QUORVEL_CDECL Frame() { ++frames; }

void QUORVEL_CDECL DeviceLost() { Say("msvc device lost"); }

void QUORVEL_CDECL IntChanged() { Say("msvc_int changed to %d", intCell->asInt); }
void QUORVEL_CDECL FloatChanged() { Say("msvc_float changed to %f", static_cast<double>(floatCell->asFloat)); }
void QUORVEL_CDECL TextChanged() { Say("msvc_text changed to %s", textCell->asString); }

}  // namespace

extern "C" int32_t QUORVEL_CDECL SCGetVersion() { return QUORVEL_PLUGIN_VERSION; }

extern "C" void QUORVEL_CDECL SCLoadModule(IPlugin* plugin) {
    commands = static_cast<ICmdSystemAccessor*>(plugin->GetInterface(QUORVEL_CMDSYSTEM_INTERFACE, nullptr));
    console = static_cast<IConsole*>(plugin->GetInterface(QUORVEL_CONSOLE_INTERFACE, nullptr));
    void* device = plugin->GetInterface(QUORVEL_DIRECT3D_INTERFACE, reinterpret_cast<void*>(&DeviceLost));
    plugin->SetFrameCallback(&Frame);
    CmdError registered = commands->RegisterCommand("msvc_args", &Args, "Prints its int, float and string", &CompleteArgs, 0);
    registered |= commands->RegisterCommand("msvc_line", &Line, "Plays with the input line", nullptr, 0);
    registered |= commands->RegisterCommand("msvc_frames", &Frames, nullptr, nullptr, 0);
    registered |= commands->RegisterCvar("msvc_int", "An int", CVAR_INT, CvarFromInt(7), &IntChanged, 0, &intCell);
    registered |= commands->RegisterCvar("msvc_float", nullptr, CVAR_FLOAT, CvarFromFloat(0.5f), &FloatChanged, 0,
                                         &floatCell);
    registered |= commands->RegisterCvar("msvc_text", nullptr, CVAR_STRING, CvarFromString("first"), &TextChanged,
                                         0, &textCell);
    const CmdError set = commands->SetCvar("msvc_int", CVAR_INT, CvarFromInt(8));
    CvarValue* cell = nullptr;
    const CmdError pointer = commands->GetCvarPointer("msvc_float", &cell);
    char copied[4];
    CvarValue destination = CvarFromString(copied);
    const CmdError value = commands->GetCvarValue("msvc_text", CVAR_STRING, &destination, sizeof copied);
    Say("msvc loaded: registered %d, set %d, pointer %d (%s cell), value %d \"%s\"", registered, set, pointer,
        cell == floatCell ? "the same" : "another", value, copied);
    console->Print("msvc: the device is %s", device != nullptr ? "there" : "not there");
    commands->Execute("echo \"msvc ran a line\"");
    console->Print("msvc: a missing script gives %d", commands->ExecFile("msvc-missing.cfg"));
}

extern "C" void QUORVEL_CDECL SCUnloadModule() {
    const CmdError gone = commands->Unregister("msvc_args") | commands->Unregister("msvc_line") |
                          commands->Unregister("msvc_frames") | commands->Unregister("msvc_int") |
                          commands->Unregister("msvc_float") | commands->Unregister("msvc_text");
    console->Print("msvc unloaded: unregistered %d", gone);
}
