#include "plugin/cheat_commands.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "gamedata/cheat_sites.h"
#include "gamedata/game_address.h"
#include "platform/code_patch.h"
#include "plugin/game_access.h"
#include "plugin/guarded.h"

namespace parlow {

using gamedata::Cheat;
using gamedata::CheatSite;
using gamedata::kCheats;

namespace {

// Help texts, in the order of the game data's cheats, which name them.
constexpr const char* kCheatHelp[] = {
    "Unlimited health for player",     "Unlimited health for team mates", "Stops all timers",
    "Always win race",                 "Reduces race lap count",          "Disables Police",
    "Unlimited ammo for player",       "Unlimited fuel for cars",         "Enables instant kills cheat",
};
static_assert(std::size(kCheatHelp) == std::size(kCheats), "every cheat needs its help text");

// What a switch writes at a site: the cheat's bytes or the game's; null for
// a routine area switched off, which keeps its routine.
const uint8_t* WantedBytes(const CheatSite& site, int column, bool on) {
    return on ? site.on[column] : site.off[column];
}

bool IsRoutineArea(const CheatSite& site, int column) { return site.off[column] == nullptr; }

// Padding, as compilers and linkers fill the gaps between and after functions.
bool IsFreeSpace(const uint8_t* code, uint32_t length) {
    return std::all_of(code, code + length, [](uint8_t byte) { return byte == 0x00 || byte == 0x90 || byte == 0xCC; });
}

// True when the site holds the cheat's bytes or the game's (free space, for
// a routine area): anything else was put there by something else.
bool HoldsKnownCode(const CheatSite& site, int column) {
    const uint8_t* code = gamedata::GamePointer(site.address[column]);
    if (!platform::IsReadableMemory(code, site.length)) return false;
    if (std::memcmp(code, site.on[column], site.length) == 0) return true;
    if (IsRoutineArea(site, column)) return IsFreeSpace(code, site.length);
    return std::memcmp(code, site.off[column], site.length) == 0;
}

// The first site the switch would write that holds foreign code; null when
// there is none.
const CheatSite* ForeignSite(const Cheat& cheat, int column, bool on) {
    for (uint32_t i = 0; i < cheat.siteCount; ++i) {
        const CheatSite& site = cheat.sites[i];
        if (WantedBytes(site, column, on) != nullptr && !HoldsKnownCode(site, column)) return &site;
    }
    return nullptr;
}

// Routine areas first, so that no call site ever leads into a routine not
// yet written; a site that holds the wanted bytes already is not touched.
// Stops at the first write that fails and returns its site; null when all
// went in.
const CheatSite* WriteSites(const Cheat& cheat, int column, bool on) {
    for (const bool routines : {true, false}) {
        for (uint32_t i = 0; i < cheat.siteCount; ++i) {
            const CheatSite& site = cheat.sites[i];
            const uint8_t* bytes = WantedBytes(site, column, on);
            if (bytes == nullptr || IsRoutineArea(site, column) != routines) continue;
            uint8_t* code = gamedata::GamePointer(site.address[column]);
            if (std::memcmp(code, bytes, site.length) != 0 && !platform::WriteCode(code, bytes, site.length))
                return &site;
        }
    }
    return nullptr;
}

void SwitchCheat(size_t index) {
    const char* command = kCheats[index].command;
    if (MissingArguments(1, ("Usage: " + std::string(command) + " <value>").c_str())) return;
    const bool on = IntArgument(0) != 0;
    const int column = plugin.build->version;
    if (const CheatSite* foreign = ForeignSite(kCheats[index], column, on)) {
        plugin.console->Print("Code at 0x%08X is neither the game's nor the cheat's: %s left alone!",
                              foreign->address[column], command);
    } else if (const CheatSite* failed = WriteSites(kCheats[index], column, on)) {
        plugin.console->Print("Unable to write code at 0x%08X (%s)!", failed->address[column], command);
    }
}

template <size_t Index>
void QUORVEL_CDECL Switch() {
    SwitchCheat(Index);
}

template <size_t... Index>
constexpr std::array<Command, sizeof...(Index)> CheatCommands(std::index_sequence<Index...>) {
    return {{Command{kCheats[Index].command, &Switch<Index>, kCheatHelp[Index], nullptr}...}};
}

constexpr auto kCheatCommands = CheatCommands(std::make_index_sequence<std::size(kCheats)>{});

}  // namespace

void RegisterCheatCommands() { RegisterCommands<kCheatCommands>(); }

}  // namespace parlow
