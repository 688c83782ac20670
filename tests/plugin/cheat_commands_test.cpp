#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gamedata/cheat_sites.h"
#include "gamedata/game_address.h"
#include "gamedata/game_versions.h"
#include "tests/plugin/parlow_fixture.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

using namespace gamedata;
using Lines = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// The commands as the player meets them.
struct CheatCommand {
    const char* name;
    const char* description;
    const char* usage;
};

const CheatCommand kCommands[] = {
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

// Bytes as the tables write them: "D9 86 04".
std::string Hex(const uint8_t* bytes, size_t length) {
    std::string text;
    char byte[4];
    for (size_t i = 0; i < length; ++i) {
        std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X", bytes[i]);
        text += byte;
    }
    return text;
}
std::string Hex(const Bytes& bytes) { return Hex(bytes.data(), bytes.size()); }

Bytes At(uint32_t address, uint32_t length) {
    Bytes bytes(length);
    std::memcpy(bytes.data(), GamePointer(address), length);
    return bytes;
}

// The whole of the game's image: where a stray write would land.
Bytes Image() { return At(kImageBegin, kImageEnd - kImageBegin); }

// Empty when alike, else the first address where they differ.
std::string FirstDifference(const Bytes& expected, const Bytes& actual) {
    // memcmp first: the byte loop is slow in a debug build under qemu.
    if (std::memcmp(expected.data(), actual.data(), expected.size()) == 0) return "";
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == actual[i]) continue;
        char text[64];
        std::snprintf(text, sizeof text, "0x%08X holds %02X, not %02X", static_cast<unsigned>(kImageBegin + i),
                      actual[i], expected[i]);
        return text;
    }
    return "";
}

// A site line of the world dump.
std::string SiteLine(uint32_t address, const std::string& bytes) {
    char text[24];
    std::snprintf(text, sizeof text, "site 0x%08X ", static_cast<unsigned>(address));
    return text + bytes;
}

const Cheat& CheatNamed(const std::string& name) {
    for (const Cheat& cheat : kCheats)
        if (cheat.command == name) return cheat;
    ADD_FAILURE() << "no cheat " << name;
    return kCheats[0];
}

// The game's code of one build with Parlow loaded.
class Cheats : public ParlowTest, public ::testing::WithParamInterface<int> {
protected:
    Cheats() : ParlowTest(GetParam()) {}

    uint32_t Address(const CheatSite& site) const { return site.address[GetParam()]; }
    std::string On(const CheatSite& site) const { return Hex(site.on[GetParam()], site.length); }
    std::string Off(const CheatSite& site) const { return Hex(site.off[GetParam()], site.length); }
    std::string Now(const CheatSite& site) const { return Hex(At(Address(site), site.length)); }

    // A switch prints nothing.
    void Switch(const std::string& command, const std::string& arguments) {
        EXPECT_EQ(Lines{}, Submit(command + " " + arguments)) << command << " " << arguments;
    }

    Lines SiteLines() const {
        Lines sites;
        const std::string dump = game->Dump();
        size_t begin = 0;
        while (begin < dump.size()) {
            size_t end = dump.find('\n', begin);
            if (end == std::string::npos) end = dump.size();
            if (dump.compare(begin, 5, "site ") == 0) sites.push_back(dump.substr(begin, end - begin));
            begin = end + 1;
        }
        return sites;
    }
};

TEST_P(Cheats, OnThenOffLeavesTheGamesBytesAndTheRoutinesInTheirAreas) {
    Lines expected = SiteLines();
    ASSERT_FALSE(expected.empty());
    for (const Cheat& cheat : kCheats) {
        Switch(cheat.command, "1");
        Switch(cheat.command, "0");
        // The dump lists every cheat's sites in order: find this cheat's.
        size_t line = 0;
        for (const Cheat* before = kCheats; before != &cheat; ++before) line += before->siteCount;
        for (uint32_t i = 0; i < cheat.siteCount; ++i, ++line) {
            const CheatSite& site = cheat.sites[i];
            if (site.off[GetParam()] == nullptr) expected.at(line) = SiteLine(Address(site), On(site));
        }
        EXPECT_EQ(expected, SiteLines()) << "after " << cheat.command << " on and off";
    }
}

TEST_P(Cheats, OnWritesTheCheatBytesAtTheSitesAndNothingElse) {
    for (const Cheat& cheat : kCheats) {
        SCOPED_TRACE(cheat.command);
        Bytes expected = Image();
        Switch(cheat.command, "1");
        for (uint32_t i = 0; i < cheat.siteCount; ++i) {
            const CheatSite& site = cheat.sites[i];
            EXPECT_EQ(On(site), Now(site)) << "site " << i;
            std::memcpy(&expected[Address(site) - kImageBegin], site.on[GetParam()], site.length);
        }
        EXPECT_EQ("", FirstDifference(expected, Image()));
        Switch(cheat.command, "0");
        for (uint32_t i = 0; i < cheat.siteCount; ++i) {
            const CheatSite& site = cheat.sites[i];
            if (site.off[GetParam()] != nullptr)
                std::memcpy(&expected[Address(site) - kImageBegin], site.off[GetParam()], site.length);
        }
        EXPECT_EQ("", FirstDifference(expected, Image()));
    }
}

// The target of the relative call or jump at address (E8 or E9, rel32).
uint32_t RelativeTarget(uint32_t address) { return address + 5 + ReadField<uint32_t>(GamePointer(address), 1); }

TEST_P(Cheats, UnlimitedAmmoCallsReachItsRoutine) {
    const Cheat& ammo = CheatNamed("unlimitedammo");
    ASSERT_EQ(3u, ammo.siteCount);
    const uint32_t calls[] = {Address(ammo.sites[0]), Address(ammo.sites[1])};
    const uint32_t routine = Address(ammo.sites[2]);
    const std::string gameCalls[] = {Hex(At(calls[0], 5)), Hex(At(calls[1], 5))};
    Switch("unlimitedammo", "1");
    for (uint32_t call : calls) {
        EXPECT_EQ(0xE8, *GamePointer(call));
        EXPECT_EQ(routine, RelativeTarget(call)) << std::hex << call;
    }
    // mov dword [ecx+24h], 50; mov dword [ecx+28h], 200; ret 4
    const Bytes code = At(routine, 17);
    EXPECT_EQ("C7 41 24", Hex(&code[0], 3));
    EXPECT_EQ(50u, ReadField<uint32_t>(code.data(), 3));
    EXPECT_EQ("C7 41 28", Hex(&code[7], 3));
    EXPECT_EQ(200u, ReadField<uint32_t>(code.data(), 10));
    EXPECT_EQ("C2 04 00", Hex(&code[14], 3));

    Switch("unlimitedammo", "0");
    EXPECT_EQ(gameCalls[0], Hex(At(calls[0], 5)));
    EXPECT_EQ(gameCalls[1], Hex(At(calls[1], 5)));
    EXPECT_EQ(Hex(code), Hex(At(routine, 17)));
}

TEST_P(Cheats, InstantKillsHookJumpsToItsRoutineAndBack) {
    const Cheat& kills = CheatNamed("instantkills");
    ASSERT_EQ(2u, kills.siteCount);
    const uint32_t routine = Address(kills.sites[0]);
    const uint32_t hook = Address(kills.sites[1]);
    const std::string gameCode = Hex(At(hook, 5));
    Switch("instantkills", "1");
    EXPECT_EQ(0xE9, *GamePointer(hook));
    EXPECT_EQ(routine, RelativeTarget(hook));
    // mov edx, 10000.0f; push eax; jmp back past the hook
    const Bytes code = At(routine, 11);
    EXPECT_EQ(0xBA, code[0]);
    EXPECT_EQ(10000.0f, ReadField<float>(code.data(), 1));
    EXPECT_EQ(0x50, code[5]);
    EXPECT_EQ(0xE9, code[6]);
    EXPECT_EQ(hook + 5, RelativeTarget(routine + 6));

    Switch("instantkills", "0");
    EXPECT_EQ(gameCode, Hex(At(hook, 5)));
    EXPECT_EQ(Hex(code), Hex(At(routine, 11)));
}

// A few sites as the published table gives them, apart from the game data.
TEST_P(Cheats, SitesAsTheTableGivesThem) {
    const struct {
        int build;
        const char* command;
        uint32_t address;
        std::string on;
    } cases[] = {
        {0, "winrace", 0x0061695C, "33 C0 40"},
        {1, "winrace", 0x00557C0E, "33 C9 41"},
        {2, "winrace", 0x0055829E, "33 C9 41"},
        {0, "unlimitedhealth", 0x004CBC7F, "D9 86 04 06 00 00"},
        {1, "unlimitedteamhealth", 0x00576CC5, "D9 05"},
        {2, "stoptimers", 0x0060286C, "40 48"},
        {0, "disablepolice", 0x005CC62B, "EB"},
        {1, "onelaprace", 0x00557BF3, "00"},
        {2, "unlimitedfuel", 0x004DFB41, "EB 04"},
        {1, "unlimitedammo", 0x00592319, "E8 1B F8 08 00"},
        {2, "instantkills", 0x00507EED, "E9 B8 A3 11 00"},
    };
    for (const auto& c : cases) {
        if (c.build != GetParam()) continue;
        Switch(c.command, "1");
        const auto length = static_cast<uint32_t>((c.on.size() + 1) / 3);
        EXPECT_EQ(c.on, Hex(At(c.address, length))) << c.command;
    }
}

TEST_P(Cheats, AnyValueButZeroSwitchesOnAndTheFirstArgumentDecides) {
    const struct {
        const char* before;  // the state it starts from; null: as laid out
        const char* arguments;
        bool on;
    } cases[] = {
        {nullptr, "0", false},  // off when never on
        {"0", "1", true},       {"0", "2", true},  {"0", "-1", true}, {"1", "1", true},  // on twice
        {"0", "1 0", true},     {"1", "0", false}, {"1", "0 1", false},
    };
    for (const Cheat& cheat : kCheats) {
        for (const auto& c : cases) {
            if (c.before != nullptr) Switch(cheat.command, c.before);
            Switch(cheat.command, c.arguments);
            for (uint32_t i = 0; i < cheat.siteCount; ++i) {
                const CheatSite& site = cheat.sites[i];
                if (site.off[GetParam()] == nullptr) continue;  // a routine area: no game bytes
                EXPECT_EQ(c.on ? On(site) : Off(site), Now(site))
                    << cheat.command << " " << c.arguments << " site " << i;
            }
        }
    }
}

TEST_P(Cheats, WithoutAValueTheUsageIsPrintedAndNothingWritten) {
    const Bytes before = Image();
    for (const CheatCommand& command : kCommands) EXPECT_EQ(Lines{command.usage}, Submit(command.name));
    EXPECT_EQ("", FirstDifference(before, Image()));
}

// The kernel lists the newest first: the cheats come after listobjects.
TEST_P(Cheats, RegisteredInOrderAfterListObjectsWithTheirDescriptions) {
    Lines expected;
    for (const CheatCommand& command : kCommands)
        expected.insert(expected.begin(), std::string("  ") + command.name + " - " + command.description);
    expected.push_back("  listobjects");
    const Lines listed = Submit("cmdlist");
    const auto first = std::find(listed.begin(), listed.end(), expected.front());
    const auto count = static_cast<std::ptrdiff_t>(expected.size());
    ASSERT_GE(listed.end() - first, count) << "no " << expected.front();
    EXPECT_EQ(expected, Lines(first, first + count));
}

// The game keeps its patched code when the plugin goes; a plugin loaded
// again switches the cheat off.
TEST_P(Cheats, ACheatOutlivesThePluginThatSwitchedItOn) {
    const CheatSite& site = CheatNamed("unlimitedhealth").sites[0];
    Switch("unlimitedhealth", "1");
    EXPECT_EQ(Lines{}, Submit("unloadmodule " + PluginFile("Parlow")));
    EXPECT_EQ(Lines{"Cmd/Cvar not found! (unlimitedhealth 0)"}, Submit("unlimitedhealth 0"));
    EXPECT_EQ(On(site), Now(site));
    EXPECT_EQ(Lines{}, Submit("loadmodule " + PluginFile("Parlow")));
    Switch("unlimitedhealth", "0");
    EXPECT_EQ(Off(site), Now(site));
}

// Another mod may have rewritten a site, or taken a routine area: a switch
// that finds neither the game's bytes nor its own (nor free space, where a
// routine goes) writes nothing at all.
TEST_P(Cheats, CodeThatIsNeitherTheGamesNorTheCheatsIsLeftAlone) {
    for (const Cheat& cheat : kCheats) {
        auto sitesNow = [&] {
            std::string all;
            for (uint32_t i = 0; i < cheat.siteCount; ++i) all += Now(cheat.sites[i]) + " | ";
            return all;
        };
        for (uint32_t i = 0; i < cheat.siteCount; ++i) {
            const CheatSite& site = cheat.sites[i];
            uint8_t* code = GamePointer(Address(site));
            const Bytes laidOut = At(Address(site), site.length);
            std::memset(code, 0x5A, site.length);
            const std::string before = sitesNow();
            for (const char* value : {"1", "0"}) {
                const bool written = value[0] == '1' || site.off[GetParam()] != nullptr;  // routines stay when off
                char expected[128];
                std::snprintf(expected, sizeof expected,
                              "Code at 0x%08X is neither the game's nor the cheat's: %s left alone!",
                              static_cast<unsigned>(Address(site)), cheat.command);
                EXPECT_EQ(written ? Lines{expected} : Lines{}, Submit(std::string(cheat.command) + " " + value))
                    << cheat.command << " " << value << " site " << i;
                EXPECT_EQ(before, sitesNow()) << cheat.command << " " << value << " site " << i;
            }
            std::memcpy(code, laidOut.data(), site.length);
        }
    }
}

// Routine areas lie in padding between the game's functions and at the end
// of its code, which compilers and linkers fill with any of these.
TEST_P(Cheats, ARoutineGoesIntoFreeSpaceOfAnyFiller) {
    for (const uint8_t filler : {0x00, 0x90, 0xCC}) {
        for (const Cheat& cheat : kCheats) {
            for (uint32_t i = 0; i < cheat.siteCount; ++i)
                if (cheat.sites[i].off[GetParam()] == nullptr)
                    std::memset(GamePointer(Address(cheat.sites[i])), filler, cheat.sites[i].length);
            Switch(cheat.command, "1");
            for (uint32_t i = 0; i < cheat.siteCount; ++i)
                EXPECT_EQ(On(cheat.sites[i]), Now(cheat.sites[i])) << cheat.command << " filler " << int{filler};
        }
    }
}

#if !defined(_WIN32)
// Puts a read-only file's copy of the page under address in its place: it
// reads as before, but no change of protection makes it writable.
bool MakeUnwritable(uint32_t address) {
    const auto pageSize = static_cast<uint32_t>(sysconf(_SC_PAGESIZE));
    uint8_t* page = GamePointer(address & ~(pageSize - 1));
    char path[] = "cheat-page-XXXXXX";
    int file = mkstemp(path);
    if (file < 0) return false;
    const bool copied = write(file, page, pageSize) == static_cast<ssize_t>(pageSize);
    close(file);
    file = open(path, O_RDONLY);
    unlink(path);
    if (!copied || file < 0) return false;
    const bool mapped = mmap(page, pageSize, PROT_READ, MAP_SHARED | MAP_FIXED, file, 0) == page;
    close(file);
    return mapped;
}

// A routine goes in before the calls that reach it; a write that fails is
// reported, and nothing after it is written.
TEST_P(Cheats, AFailedWriteIsReportedAndNoCallReachesAnUnwrittenRoutine) {
    const struct {
        const char* command;
        uint32_t unwritable;  // the site whose page cannot be written
    } cases[] = {
        {"unlimitedammo", 2},  // the routine: neither call may be redirected
        {"instantkills", 1},   // the hook, after its routine
    };
    for (const auto& c : cases) {
        std::string error;
        game.reset();  // a fresh world each: in build 1 both routines share a page
        game = gamesim::SimulatedGame::Create(GetParam(), gamesim::World::kDefault, error);
        ASSERT_NE(nullptr, game) << error;
        const Cheat& cheat = CheatNamed(c.command);
        const CheatSite& failing = cheat.sites[c.unwritable];
        ASSERT_TRUE(MakeUnwritable(Address(failing))) << c.command;
        char expected[64];
        std::snprintf(expected, sizeof expected, "Unable to write code at 0x%08X (%s)!",
                      static_cast<unsigned>(Address(failing)), c.command);
        EXPECT_EQ(Lines{expected}, Submit(std::string(c.command) + " 1"));
        for (uint32_t i = 0; i < cheat.siteCount; ++i) {
            const CheatSite& site = cheat.sites[i];
            if (site.off[GetParam()] == nullptr) continue;  // a routine area may hold its routine
            EXPECT_EQ(Off(site), Now(site)) << c.command << " site " << i;
        }
    }
}
#endif

INSTANTIATE_TEST_SUITE_P(Builds, Cheats, ::testing::Values(0, 1, 2));

}  // namespace
