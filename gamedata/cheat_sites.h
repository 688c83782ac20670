// The code bytes the cheat switches rewrite, per build of the host game: for
// every cheat its patch sites in the order they are written, each with its
// address per build, its length, the cheat's bytes and the game's own bytes.
// A byte string several builds share is stored once. Routine areas that a
// cheat writes into free space of the game's code are never restored.
#ifndef QUORVEL_GAMEDATA_CHEAT_SITES_H
#define QUORVEL_GAMEDATA_CHEAT_SITES_H

#include <cstdint>

#include "gamedata/game_versions.h"

namespace gamedata {

// One place a cheat writes. Each array has one column per build, indexed by GameBuild::version, so
// column 0 of address, on and off belongs to build 0. Two columns may name the same byte array.
struct CheatSite {
    // The number of bytes at the site. Every on and off array the site names holds exactly this
    // many, for example 6 for the first two health sites and 17 for kAmmoRoutine. Nothing here
    // checks that.
    uint32_t length;
    // Absolute addresses in the game's process, one per build.
    uint32_t address[kVersionCount];
    // The bytes the cheat puts in place, one array per build.
    const uint8_t* on[kVersionCount];
    const uint8_t* off[kVersionCount];  // null: not restored
};

// A console command and the patch sites it writes.
struct Cheat {
    const char* command;
    // Points to one of the arrays in cheat_sites; siteCount is that array's element count.
    const CheatSite* sites;
    uint32_t siteCount;
};

namespace cheat_bytes {

// The same in all three builds.
inline constexpr uint8_t kHealth1On[] = {0xD9, 0x86, 0x04, 0x06, 0x00, 0x00};
// Each On array is paired with an Off array of the same size at the same site. Both health cheats
// use these three pairs, each at its own addresses.
inline constexpr uint8_t kHealth1Off[] = {0xD9, 0x86, 0x44, 0x06, 0x00, 0x00};
inline constexpr uint8_t kHealth2On[] = {0xD9, 0x9E, 0x44, 0x06, 0x00, 0x00};
inline constexpr uint8_t kHealth2Off[] = {0xD8, 0xB6, 0x04, 0x06, 0x00, 0x00};
inline constexpr uint8_t kHealth3On[] = {0xD9, 0x05};
inline constexpr uint8_t kHealth3Off[] = {0xD8, 0x0D};
inline constexpr uint8_t kTimers1On[] = {0xEB, 0x1F};
inline constexpr uint8_t kTimers2On[] = {0xEB, 0x11};
// Unlike the other timer sites, the third has game bytes of its own.
inline constexpr uint8_t kTimers3On[] = {0x40, 0x48};
inline constexpr uint8_t kTimers3Off[] = {0x2B, 0xC7};
inline constexpr uint8_t kTimers4On[] = {0xEB, 0x1D};
inline constexpr uint8_t kTimersOff[] = {0xDF, 0x6C};  // sites 1, 2 and 4
inline constexpr uint8_t kOneLapOn[] = {0x00};
inline constexpr uint8_t kOneLapOff[] = {0x26};
inline constexpr uint8_t kPoliceOn[] = {0xEB};
inline constexpr uint8_t kPoliceOff[] = {0x74};
inline constexpr uint8_t kFuelOn[] = {0xEB, 0x04};
inline constexpr uint8_t kFuelOff[] = {0xD9, 0x96};
// Its 17 bytes match the third ammo site's length, and it has no Off array.
inline constexpr uint8_t kAmmoRoutine[] = {0xC7, 0x41, 0x24, 0x32, 0x00, 0x00, 0x00, 0xC7, 0x41,
                                           0x28, 0xC8, 0x00, 0x00, 0x00, 0xC2, 0x04, 0x00};
// The game's bytes at the kills hook site are the same in every build, while the hook's own bytes
// differ per build.
inline constexpr uint8_t kKillsHookOff[] = {0x8B, 0x54, 0x24, 0x24, 0x50};

// Different per build.
inline constexpr uint8_t kWinRaceOn0[] = {0x33, 0xC0, 0x40};
// The suffix gives the build columns that use an array: 0 for build 0, 12 for builds 1 and 2.
inline constexpr uint8_t kWinRaceOn12[] = {0x33, 0xC9, 0x41};
inline constexpr uint8_t kWinRaceOff0[] = {0x8B, 0x46, 0x64};
inline constexpr uint8_t kWinRaceOff12[] = {0x8B, 0x4E, 0x5C};
// One array per build; the digit is the build's column in kUnlimitedAmmo.
inline constexpr uint8_t kAmmoAOn0[] = {0xE8, 0xA3, 0x17, 0x17, 0x00};
inline constexpr uint8_t kAmmoAOn1[] = {0xE8, 0xA5, 0x0C, 0x09, 0x00};
inline constexpr uint8_t kAmmoAOn2[] = {0xE8, 0xC2, 0xFA, 0x08, 0x00};
inline constexpr uint8_t kAmmoBOn0[] = {0xE8, 0x19, 0x03, 0x17, 0x00};
inline constexpr uint8_t kAmmoBOn1[] = {0xE8, 0x1B, 0xF8, 0x08, 0x00};
inline constexpr uint8_t kAmmoBOn2[] = {0xE8, 0x4C, 0x0F, 0x09, 0x00};
inline constexpr uint8_t kAmmoAOff0[] = {0xE8, 0x07, 0x2F, 0x09, 0x00};
inline constexpr uint8_t kAmmoAOff1[] = {0xE8, 0x9C, 0x89, 0x07, 0x00};
inline constexpr uint8_t kAmmoAOff2[] = {0xE8, 0x62, 0x74, 0x07, 0x00};
inline constexpr uint8_t kAmmoBOff0[] = {0xE8, 0x7D, 0x1A, 0x09, 0x00};
inline constexpr uint8_t kAmmoBOff1[] = {0xE8, 0x12, 0x75, 0x07, 0x00};
inline constexpr uint8_t kAmmoBOff2[] = {0xE8, 0xEC, 0x88, 0x07, 0x00};
// The three routines share their first seven bytes and differ only in the last four.
inline constexpr uint8_t kKillsRoutine0[] = {0xBA, 0x00, 0x40, 0x1C, 0x46, 0x50, 0xE9, 0x96, 0xD2, 0xFE, 0xFF};
inline constexpr uint8_t kKillsRoutine1[] = {0xBA, 0x00, 0x40, 0x1C, 0x46, 0x50, 0xE9, 0x64, 0x5E, 0xEE, 0xFF};
inline constexpr uint8_t kKillsRoutine2[] = {0xBA, 0x00, 0x40, 0x1C, 0x46, 0x50, 0xE9, 0x3D, 0x5C, 0xEE, 0xFF};
// These pair with the single kKillsHookOff.
inline constexpr uint8_t kKillsHookOn0[] = {0xE9, 0x5F, 0x2D, 0x01, 0x00};
inline constexpr uint8_t kKillsHookOn1[] = {0xE9, 0x91, 0xA1, 0x11, 0x00};
inline constexpr uint8_t kKillsHookOn2[] = {0xE9, 0xB8, 0xA3, 0x11, 0x00};

}  // namespace cheat_bytes

namespace cheat_sites {

using namespace cheat_bytes;

// Sites: length, addresses for builds 0, 1, 2, cheat bytes, game bytes.
inline constexpr CheatSite kUnlimitedHealth[] = {
    {6, {0x004CBC7F, 0x00593CDF, 0x0059427F}, {kHealth1On, kHealth1On, kHealth1On}, {kHealth1Off, kHealth1Off, kHealth1Off}},
    {6, {0x004CBC85, 0x00593CE5, 0x00594285}, {kHealth2On, kHealth2On, kHealth2On}, {kHealth2Off, kHealth2Off, kHealth2Off}},
    {2, {0x004CBC8B, 0x00593CEB, 0x0059428B}, {kHealth3On, kHealth3On, kHealth3On}, {kHealth3Off, kHealth3Off, kHealth3Off}},
};
// The sites lie back to back: 0x00497708 plus 6 is 0x0049770E, and plus 6 again is 0x00497714,
// which covers 14 bytes. kUnlimitedHealth is laid out the same way.
inline constexpr CheatSite kUnlimitedTeamHealth[] = {
    {6, {0x00497708, 0x00576CB9, 0x00577259}, {kHealth1On, kHealth1On, kHealth1On}, {kHealth1Off, kHealth1Off, kHealth1Off}},
    {6, {0x0049770E, 0x00576CBF, 0x0057725F}, {kHealth2On, kHealth2On, kHealth2On}, {kHealth2Off, kHealth2Off, kHealth2Off}},
    {2, {0x00497714, 0x00576CC5, 0x00577265}, {kHealth3On, kHealth3On, kHealth3On}, {kHealth3Off, kHealth3Off, kHealth3Off}},
};
// The sites are listed in write order, not address order. The third, at 0x0055416C in build 0,
// lies below the first, at 0x0055442B.
inline constexpr CheatSite kStopTimers[] = {
    {2, {0x0055442B, 0x0060233B, 0x00602B2B}, {kTimers1On, kTimers1On, kTimers1On}, {kTimersOff, kTimersOff, kTimersOff}},
    {2, {0x00554481, 0x00602391, 0x00602B81}, {kTimers2On, kTimers2On, kTimers2On}, {kTimersOff, kTimersOff, kTimersOff}},
    {2, {0x0055416C, 0x0060207C, 0x0060286C}, {kTimers3On, kTimers3On, kTimers3On}, {kTimers3Off, kTimers3Off, kTimers3Off}},
    {2, {0x00554206, 0x00602116, 0x00602906}, {kTimers4On, kTimers4On, kTimers4On}, {kTimersOff, kTimersOff, kTimersOff}},
};
// The only cheat here whose bytes differ per build. Build 0 shares none of the bytes of builds 1
// and 2.
inline constexpr CheatSite kWinRace[] = {
    {3, {0x0061695C, 0x00557C0E, 0x0055829E}, {kWinRaceOn0, kWinRaceOn12, kWinRaceOn12}, {kWinRaceOff0, kWinRaceOff12, kWinRaceOff12}},
};
// In every build this site lies 0x1B bytes below the win-race site: 0x0061695C minus 0x00616941,
// 0x00557C0E minus 0x00557BF3, and 0x0055829E minus 0x00558283.
inline constexpr CheatSite kOneLapRace[] = {
    {1, {0x00616941, 0x00557BF3, 0x00558283}, {kOneLapOn, kOneLapOn, kOneLapOn}, {kOneLapOff, kOneLapOff, kOneLapOff}},
};
// A one-byte site with the same bytes in all builds.
inline constexpr CheatSite kDisablePolice[] = {
    {1, {0x005CC62B, 0x0049A823, 0x0049B423}, {kPoliceOn, kPoliceOn, kPoliceOn}, {kPoliceOff, kPoliceOff, kPoliceOff}},
};
// Only the first two sites have game bytes to put back. The 17-byte routine has a null Off array
// in every column.
inline constexpr CheatSite kUnlimitedAmmo[] = {
    {5, {0x004C8E34, 0x00590E8F, 0x005928B9}, {kAmmoAOn0, kAmmoAOn1, kAmmoAOn2}, {kAmmoAOff0, kAmmoAOff1, kAmmoAOff2}},
    {5, {0x004CA2BE, 0x00592319, 0x0059142F}, {kAmmoBOn0, kAmmoBOn1, kAmmoBOn2}, {kAmmoBOff0, kAmmoBOff1, kAmmoBOff2}},
    {17, {0x0063A5DC, 0x00621B39, 0x00622380}, {kAmmoRoutine, kAmmoRoutine, kAmmoRoutine}, {nullptr, nullptr, nullptr}},
};
// A single 2-byte site, the same in all three builds.
inline constexpr CheatSite kUnlimitedFuel[] = {
    {2, {0x0052C551, 0x004DF821, 0x004DFB41}, {kFuelOn, kFuelOn, kFuelOn}, {kFuelOff, kFuelOff, kFuelOff}},
};
// The 11-byte routine comes first and has no Off array. It is followed by the 5-byte hook, whose
// bytes differ per build and whose Off array is shared.
inline constexpr CheatSite kInstantKills[] = {
    {11, {0x00424F81, 0x00621B13, 0x006222AA}, {kKillsRoutine0, kKillsRoutine1, kKillsRoutine2}, {nullptr, nullptr, nullptr}},
    {5, {0x0041221D, 0x0050797D, 0x00507EED}, {kKillsHookOn0, kKillsHookOn1, kKillsHookOn2}, {kKillsHookOff, kKillsHookOff, kKillsHookOff}},
};

}  // namespace cheat_sites

// The array is taken by reference, so N is deduced and siteCount cannot drift from the array: 3
// for kUnlimitedHealth, 1 for kWinRace. Being constexpr lets kCheats stay a constant table.
template <uint32_t N>
constexpr Cheat MakeCheat(const char* command, const CheatSite (&sites)[N]) {
    return {command, sites, N};
}

// In the order the plugin registers them.
inline constexpr Cheat kCheats[] = {
    MakeCheat("unlimitedhealth", cheat_sites::kUnlimitedHealth),
    MakeCheat("unlimitedteamhealth", cheat_sites::kUnlimitedTeamHealth),
    MakeCheat("stoptimers", cheat_sites::kStopTimers),
    MakeCheat("winrace", cheat_sites::kWinRace),
    MakeCheat("onelaprace", cheat_sites::kOneLapRace),
    MakeCheat("disablepolice", cheat_sites::kDisablePolice),
    MakeCheat("unlimitedammo", cheat_sites::kUnlimitedAmmo),
    MakeCheat("unlimitedfuel", cheat_sites::kUnlimitedFuel),
    MakeCheat("instantkills", cheat_sites::kInstantKills),
};

}  // namespace gamedata

#endif
