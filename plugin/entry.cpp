// Parlow, the game plugin: its three exports, the load sequence, and the
// frame routine that keeps held movements and the tempomat going.
#include "gamedata/object_pool.h"
#include "platform/tick_count.h"
#include "plugin/actor_commands.h"
#include "plugin/cheat_commands.h"
#include "plugin/game_access.h"
#include "plugin/guarded.h"
#include "plugin/plugin_state.h"
#include "plugin/position_commands.h"
#include "plugin/vehicle_commands.h"
#include "quorvel/sdk.h"

namespace parlow {

namespace {

constexpr const char* kBanner = "Parlow Plugin v1.2.100.1 x86";

void QUORVEL_CDECL Frame() {
    const uint32_t now = platform::HostTickCount().Now();
    // The first frame after loading has no frame before it to measure from:
    // its length is 0, not the whole time since the system started.
    const uint32_t elapsed = plugin.ticking ? now - plugin.lastTick : 0;
    plugin.lastTick = now;
    plugin.ticking = true;
    plugin.frameSeconds = static_cast<float>(elapsed) * 0.001f;
    MoveHeldActor();
    HoldTempomat();
}

void Load(IPlugin* kernel) {
    plugin.build = gamedata::DetectBuild();
    if (plugin.build == nullptr) {
        // Loaded where no known game runs: nothing that reaches into a game.
        plugin.console->Print("Parlow: no known game version found, game commands are not available!");
    } else {
        kernel->SetFrameCallback(&GuardedFrame<&Frame>);
        RegisterActorCommands();
        RegisterVehicleCommands();
        RegisterPositionCommands();
        RegisterObjectCommands();
        RegisterCheatCommands();
    }
    plugin.commands->RegisterCvar("parlowversion", nullptr, CVAR_STRING, CvarFromString(kBanner), nullptr,
                                  CON_FLAG_PROTECTED, nullptr);
}

}  // namespace

}  // namespace parlow

using parlow::plugin;

extern "C" int32_t QUORVEL_CDECL SCGetVersion() { return QUORVEL_PLUGIN_VERSION; }

extern "C" void QUORVEL_CDECL SCLoadModule(IPlugin* kernel) {
    plugin = parlow::PluginState{};
    plugin.commands = static_cast<ICmdSystemAccessor*>(kernel->GetInterface(QUORVEL_CMDSYSTEM_INTERFACE, nullptr));
    plugin.console = static_cast<IConsole*>(kernel->GetInterface(QUORVEL_CONSOLE_INTERFACE, nullptr));
    parlow::Guard("SCLoadModule", nullptr, [kernel] { parlow::Load(kernel); });
}

extern "C" void QUORVEL_CDECL SCUnloadModule() {}
