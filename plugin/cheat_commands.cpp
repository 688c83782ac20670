#include "plugin/cheat_commands.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "gamedata/cheat_sites.h"
#include "gamedata/game_address.h"
#include "platform/code_patch.h"
#include "plugin/game_access.h"

namespace parlow {

using gamedata::kCheats;

namespace {

struct CheatText {
    const char* command;
    const char* description;
    const char* usage;
};

// Beside the game data's sites, in the same order.
constexpr CheatText kCheatTexts[] = {
    {"unlimitedhealth", "Unlimited health for player", "Usage: unlimitedhealth <value>"},
    {"unlimitedteamhealth", "Unlimited health for team mates", "Usage: unlimitedteamhealth <value>"},
    {"stoptimers", "Stops all timers", "Usage: stoptimers <value>"},
    {"winrace", "Always win race", "Usage: winrace <value>"},
    {"onelaprace", "Reduces race lap count", "Usage: onelaprace <value>"},
    {"disablepolice", "Disables Police", "Usage: disablepolice <value>"},
    {"unlimitedammo", "Unlimited ammo for player", "Usage: unlimitedammo <value>"},
    {"unlimitedfuel", "Unlimited fuel for cars", "Usage: unlimitedfuel <value>"},
    {"instantkills", "Enables instant kills cheat", "Usage: instantkills <value>"},
};

constexpr bool SameText(const char* a, const char* b) {
    for (; *a != '\0' && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

constexpr bool TextsMatchTheSites() {
    if (std::size(kCheatTexts) != std::size(kCheats)) return false;
    for (size_t i = 0; i < std::size(kCheats); ++i)
        if (!SameText(kCheatTexts[i].command, kCheats[i].command)) return false;
    return true;
}
static_assert(TextsMatchTheSites(), "a cheat's texts and its sites are listed under different names");

// Every site in table order; a site without game bytes (a routine area)
// keeps what it holds when switching off. Whether a write succeeded is not
// examined: a site that cannot be made writable is passed over unwritten.
void WriteSites(const gamedata::Cheat& cheat, int version, bool on) {
    for (uint32_t i = 0; i < cheat.siteCount; ++i) {
        const gamedata::CheatSite& site = cheat.sites[i];
        const uint8_t* bytes = on ? site.on[version] : site.off[version];
        if (bytes != nullptr) platform::WriteCode(gamedata::GamePointer(site.address[version]), bytes, site.length);
    }
}

template <int Version, size_t Index>
void QUORVEL_CDECL SwitchCheat() {
    if (MissingArguments(1, kCheatTexts[Index].usage)) return;
    WriteSites(kCheats[Index], Version, IntArgument(0) != 0);
}

template <int Version, size_t... Index>
void RegisterVersionCommands(std::index_sequence<Index...>) {
    (plugin.commands->RegisterCommand(kCheatTexts[Index].command, &SwitchCheat<Version, Index>,
                                      kCheatTexts[Index].description, nullptr, 0),
     ...);
}

}  // namespace

void RegisterCheatCommands() {
    constexpr auto every = std::make_index_sequence<std::size(kCheats)>{};
    switch (plugin.version) {
    case 0: RegisterVersionCommands<0>(every); break;
    case 1: RegisterVersionCommands<1>(every); break;
    default: RegisterVersionCommands<2>(every); break;
    }
}

}  // namespace parlow
