// A plugin that faults where it was built to (CRASH_AT), as a plugin's bug
// would: a null read in its command ("command") or in SCLoadModule
// ("load"), a null write on its third frame ("frame"), an integer division
// by zero in its completion ("complete"), MSVC's C++ throw from its change
// callback ("change"), or a null read that its own structured frame catches
// ("caught"), which the kernel must never see. Everywhere else it says
// where it was.
#include <windows.h>

#include <cstring>
#include <iterator>

#include "platform/guarded_call.h"
#include "quorvel/sdk.h"

namespace {

ICmdSystemAccessor* commands = nullptr;
IConsole* console = nullptr;
int frames = 0;

// Read through volatile cells, so the compiler cannot see the fault coming
// and put a trap of its own in its place, or divide without dividing.
int* volatile nowhere = nullptr;
volatile int zero = 0;
volatile int seven = 7;

bool At(const char* place) { return std::strcmp(CRASH_AT, place) == 0; }

void ReadNowhere() { console->Print("read %d", *nowhere); }

void ThrowAsMicrosoftDoes() {
    // The magic number, the object and its type information, and on x64 the image they are relative to.
    const ULONG_PTR parameters[] = {0x19930520, 0, 0, 0};
    RaiseException(0xE06D7363, EXCEPTION_NONCONTINUABLE, sizeof(void*) == 8 ? 4 : 3, parameters);
}

void Run() {
    if (At("command")) ReadNowhere();
    if (At("caught")) {
        platform::Fault fault;
        auto read = [] { ReadNowhere(); };
        if (!platform::RunGuarded(read, fault)) console->Print("crashing caught its own fault 0x%08X", fault.code);
    }
    console->Print("crashing ran");
}

void Complete(int32_t) {
    if (At("complete")) console->Print("quotient %d", seven / zero);
    console->Print("crashing completes");
}

void Changed() {
    if (At("change")) ThrowAsMicrosoftDoes();
    console->Print("crashing_var changed");
}

void Frame() {
    if (At("frame") && ++frames == 3) *nowhere = 1;
}

}  // namespace

extern "C" int32_t QUORVEL_CDECL SCGetVersion() { return QUORVEL_PLUGIN_VERSION; }

extern "C" void QUORVEL_CDECL SCLoadModule(IPlugin* plugin) {
    commands = static_cast<ICmdSystemAccessor*>(plugin->GetInterface(QUORVEL_CMDSYSTEM_INTERFACE, nullptr));
    console = static_cast<IConsole*>(plugin->GetInterface(QUORVEL_CONSOLE_INTERFACE, nullptr));
    commands->RegisterCommand("crashing_run", &Run, nullptr, &Complete, 0);
    commands->RegisterCvar("crashing_var", nullptr, CVAR_INT, CvarFromInt(0), &Changed, 0, nullptr);
    plugin->SetFrameCallback(&Frame);
    if (At("load")) ReadNowhere();
    console->Print("crashing loaded");
}

extern "C" void QUORVEL_CDECL SCUnloadModule() { console->Print("crashing unloaded"); }
