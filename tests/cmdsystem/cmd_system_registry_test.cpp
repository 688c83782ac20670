/*
 * Exercises the registry side of CmdSystem: name hashing, registration of commands and cvars with
 * their checks, exact lookup, takeover of a cvar by a new owner, reading and setting values, and
 * removal by name, by owner or all at once. Most tests build entries with the CmdSystemTest
 * helpers and read the result back with FindEntry or through the returned value cell. What a
 * caller may change, read or remove depends on whether its owner registered the entry and on that
 * entry's flags.
 */
#include <cstring>
#include <string>
#include <utility>

#include "tests/support/cmd_system_fixture.h"

namespace {

void Nothing() {}

int changeCount = 0;
void CountChange() { ++changeCount; }

struct HashCase {
    const char* name;
    uint32_t bucket;
};

// HashName is static, so this test needs no registry; the empty name lands in bucket 0.
TEST(HashName, GivesTheDocumentedBuckets) {
    const HashCase cases[] = {
        {"a", 198}, {"ab", 496}, {"echo", 176}, {"version", 296}, {"", 0},
        // Bytes of 128 and above count as negative: (-1 * 134) ^ 0 = -134, & 511 = 378.
        {"\xff", 378},
    };
    for (const HashCase& c : cases) EXPECT_EQ(c.bucket, CmdSystem::HashName(c.name)) << c.name;
}

using Registry = CmdSystemTest;

// A name may be exactly kMaxNameLength long, but one byte more is too long. Empty and null names
// are invalid for both kinds, and 3 is refused as a cvar type.
TEST_F(Registry, NameLengthRules) {
    const std::string longest(CmdSystem::kMaxNameLength, 'n');
    const std::string tooLong(CmdSystem::kMaxNameLength + 1, 'n');
    EXPECT_EQ(CMDERR_NONE, system->RegisterCommand(longest.c_str(), OWNER_KERNEL, &Nothing, nullptr, nullptr, 0));
    EXPECT_EQ(CMDERR_STRING_TOO_LONG, system->RegisterCommand(tooLong.c_str(), OWNER_KERNEL, &Nothing, nullptr, nullptr, 0));
    EXPECT_EQ(CMDERR_INVALID_NAME, system->RegisterCommand("", OWNER_KERNEL, &Nothing, nullptr, nullptr, 0));
    EXPECT_EQ(CMDERR_INVALID_NAME, system->RegisterCommand(nullptr, OWNER_KERNEL, &Nothing, nullptr, nullptr, 0));
    EXPECT_EQ(CMDERR_STRING_TOO_LONG, system->RegisterCvar(tooLong.c_str(), OWNER_KERNEL, nullptr, CVAR_INT, CvarZero(), nullptr, 0, nullptr));
    EXPECT_EQ(CMDERR_INVALID_NAME, system->RegisterCvar("", OWNER_KERNEL, nullptr, CVAR_INT, CvarZero(), nullptr, 0, nullptr));
    EXPECT_EQ(CMDERR_BAD_TYPE, system->RegisterCvar("t", OWNER_KERNEL, nullptr, 3, CvarZero(), nullptr, 0, nullptr));
}

// A null or non-code handler gives CMDERR_BAD_ADDRESS even for the taken name "echo", which would
// otherwise give CMDERR_EXISTS. The too-long name shows that the length check still comes first.
// The failed call leaves no "data" entry behind.
TEST_F(Registry, HandlerMustBeCodeBeforeTheNameIsLookedAt) {
    static char notCode[16];
    const std::string tooLong(128, 'n');
    AddRecordingCommand("echo");
    EXPECT_EQ(CMDERR_BAD_ADDRESS, system->RegisterCommand("echo", OWNER_KERNEL, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(CMDERR_BAD_ADDRESS,
              system->RegisterCommand("data", OWNER_KERNEL, reinterpret_cast<CommandHandler>(notCode), nullptr, nullptr, 0));
    EXPECT_EQ(CMDERR_STRING_TOO_LONG, system->RegisterCommand(tooLong.c_str(), OWNER_KERNEL, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(CMDERR_NOT_FOUND, system->FindEntry("data"));
}

// FindEntry fills the entry pointer on success; a different case, a prefix, an empty name or a
// null name all miss.
TEST_F(Registry, LookupIsExactAndCaseSensitive) {
    AddRecordingCommand("echo");
    ConBase* entry = nullptr;
    EXPECT_EQ(CMDERR_NONE, system->FindEntry("echo", &entry));
    ASSERT_NE(nullptr, entry);
    EXPECT_STREQ("echo", entry->name);
    EXPECT_EQ(uint32_t{KIND_COMMAND}, entry->kind);
    EXPECT_EQ(CMDERR_NOT_FOUND, system->FindEntry("Echo"));
    EXPECT_EQ(CMDERR_NOT_FOUND, system->FindEntry("ech"));
    EXPECT_EQ(CMDERR_NOT_FOUND, system->FindEntry(""));
    EXPECT_EQ(CMDERR_NOT_FOUND, system->FindEntry(nullptr));
}

TEST_F(Registry, EntriesSharingABucketAreAllFound) {
    // Collect names until several land in one bucket, then remove the middle one.
    std::vector<std::string> same;
    const uint32_t target = CmdSystem::HashName("n0");
    // Since i starts at 0, "n0" is the first of the three, and the bound keeps the loop finite.
    // Removing the middle entry checks that unlinking keeps its neighbours reachable.
    for (int i = 0; same.size() < 3 && i < 100000; ++i) {
        std::string name = "n" + std::to_string(i);
        if (CmdSystem::HashName(name.c_str()) == target) same.push_back(name);
    }
    ASSERT_EQ(3u, same.size());
    for (const std::string& name : same) AddRecordingCommand(name.c_str());
    EXPECT_EQ(CMDERR_NONE, system->Unregister(same[1].c_str(), OWNER_KERNEL));
    EXPECT_EQ(CMDERR_NONE, system->FindEntry(same[0].c_str()));
    EXPECT_EQ(CMDERR_NOT_FOUND, system->FindEntry(same[1].c_str()));
    EXPECT_EQ(CMDERR_NONE, system->FindEntry(same[2].c_str()));
}

// A cvar registration cannot take a command's name even with the replaceable flag, and a command
// cannot take a replaceable cvar's name.
TEST_F(Registry, NamesAreUniqueAcrossKinds) {
    AddRecordingCommand("echo");
    AddCvar("con_alpha", CVAR_INT, CvarFromInt(1), CON_FLAG_REPLACEABLE);
    EXPECT_EQ(CMDERR_EXISTS, system->RegisterCommand("echo", OWNER_KERNEL, &Nothing, nullptr, nullptr, 0));
    EXPECT_EQ(CMDERR_EXISTS, system->RegisterCvar("echo", OWNER_KERNEL, nullptr, CVAR_INT, CvarZero(), nullptr, CON_FLAG_REPLACEABLE, nullptr));
    EXPECT_EQ(CMDERR_EXISTS, system->RegisterCommand("con_alpha", OWNER_KERNEL, &Nothing, nullptr, nullptr, 0));
}

TEST_F(Registry, CvarWithoutReplaceableFlagCannotBeRegisteredTwice) {
    AddCvar("pl_speed", CVAR_FLOAT, CvarFromFloat(1.0f));
    // A second owner is refused because the existing cvar lacks the replaceable flag.
    EXPECT_EQ(CMDERR_EXISTS, system->RegisterCvar("pl_speed", 77, nullptr, CVAR_FLOAT, CvarZero(), nullptr, 0, nullptr));
}

const ConOwner kPlugin = 0x10000000;

// A same-type takeover hands back the existing cell, so the user's value 5 beats the new default
// 1. The owner and flags become the new registration's, while the old help text stays.
TEST_F(Registry, TakeoverOfSameTypeKeepsValueAndHelp) {
    CvarValue* userCell = AddCvar("speed", CVAR_INT, CvarFromInt(5), 0x13, &CountChange, OWNER_USER, "user help");
    CvarValue* pluginCell = nullptr;
    EXPECT_EQ(CMDERR_NONE, system->RegisterCvar("speed", kPlugin, "plugin help", CVAR_INT, CvarFromInt(1), &Nothing, 0, &pluginCell));
    EXPECT_EQ(userCell, pluginCell);
    EXPECT_EQ(5, pluginCell->asInt);
    ConBase* entry = nullptr;
    ASSERT_EQ(CMDERR_NONE, system->FindEntry("speed", &entry));
    EXPECT_EQ(kPlugin, entry->owner);
    EXPECT_EQ(0u, entry->flags);
    EXPECT_STREQ("user help", entry->help);
}

// The callback is code of the owner that registered it: under another owner,
// whose unload leaves the cvar alone, it would outlive that code.
TEST_F(Registry, TakeoverKeepsTheCallbackOnlyForItsOwner) {
    // The first case re-registers under the callback's own owner and keeps the callback, so
    // setting the cvar calls back once. Under the second owner nothing is called. Each pass
    // unregisters the cvar so the next one starts fresh.
    const std::pair<ConOwner, int> cases[] = {{kPlugin, 1}, {kPlugin + 1, 0}};
    for (const auto& [newOwner, callbacks] : cases) {
        AddCvar("speed", CVAR_INT, CvarFromInt(1), CON_FLAG_REPLACEABLE, &CountChange, kPlugin);
        EXPECT_EQ(CMDERR_NONE, system->RegisterCvar("speed", newOwner, nullptr, CVAR_INT, CvarZero(), &Nothing, 0, nullptr));
        changeCount = 0;
        EXPECT_EQ(CMDERR_NONE, system->Execute("speed 2"));
        EXPECT_EQ(callbacks, changeCount) << newOwner;
        EXPECT_EQ(CMDERR_NONE, system->Unregister("speed", newOwner));
    }
}

// A protected registration forces 1 over the old 5, and a change of type, string to float or int
// to string, installs the new value instead of keeping the old one.
TEST_F(Registry, TakeoverImposesValueWhenProtectedOrOfOtherType) {
    AddCvar("a", CVAR_INT, CvarFromInt(5), CON_FLAG_REPLACEABLE);
    CvarValue* cell = nullptr;
    EXPECT_EQ(CMDERR_NONE, system->RegisterCvar("a", kPlugin, nullptr, CVAR_INT, CvarFromInt(1), nullptr, CON_FLAG_PROTECTED, &cell));
    EXPECT_EQ(1, cell->asInt);

    AddCvar("b", CVAR_STRING, CvarFromString("old text"), CON_FLAG_REPLACEABLE);
    EXPECT_EQ(CMDERR_NONE, system->RegisterCvar("b", kPlugin, nullptr, CVAR_FLOAT, CvarFromFloat(2.5f), nullptr, 0, &cell));
    EXPECT_EQ(2.5f, cell->asFloat);

    AddCvar("c", CVAR_INT, CvarFromInt(3), CON_FLAG_REPLACEABLE);
    EXPECT_EQ(CMDERR_NONE, system->RegisterCvar("c", kPlugin, nullptr, CVAR_STRING, CvarFromString("new"), nullptr, 0, &cell));
    EXPECT_STREQ("new", cell->asString);
}

// The value passed is the cvar's own text, so the new text has to be taken before the old one is
// released.
TEST_F(Registry, ProtectedTakeoverMayPassTheCvarsOwnText) {
    CvarValue* cell = AddCvar("shared_text", CVAR_STRING, CvarFromString("mine"), CON_FLAG_SHARED | CON_FLAG_REPLACEABLE);
    EXPECT_EQ(CMDERR_NONE, system->RegisterCvar("shared_text", kPlugin, nullptr, CVAR_STRING, *cell, nullptr,
                                                CON_FLAG_PROTECTED, nullptr));
    EXPECT_STREQ("mine", cell->asString);
}

// Registration stores a copy of the text, so editing the caller's array changes nothing, and the
// stored pointer differs.
TEST_F(Registry, StringValuesAreCopies) {
    char text[] = "console.png";
    CvarValue* cell = AddCvar("con_texture", CVAR_STRING, CvarFromString(text));
    text[0] = 'X';
    EXPECT_STREQ("console.png", cell->asString);
    EXPECT_NE(text, cell->asString);
    // Setting a string cvar from its own cell must not read freed memory.
    EXPECT_EQ(CMDERR_NONE, system->SetCvar("con_texture", CVAR_STRING, *cell));
    EXPECT_STREQ("console.png", cell->asString);
    // A null string value is stored as null, not as an empty string.
    EXPECT_EQ(CMDERR_NONE, system->SetCvar("con_texture", CVAR_STRING, CvarFromString(nullptr)));
    EXPECT_EQ(nullptr, cell->asString);
}

// None of the failing cases calls back: a missing name, a null name, a command's name, a type
// unlike the cvar's, and a protected cvar. Only the successful set runs the callback, once.
TEST_F(Registry, SetCvarChecksTypeAndProtectionThenCallsBack) {
    changeCount = 0;
    CvarValue* cell = AddCvar("con_alpha", CVAR_INT, CvarFromInt(1), 0, &CountChange);
    AddCvar("version", CVAR_STRING, CvarFromString("Quorvel"), CON_FLAG_PROTECTED);
    AddRecordingCommand("echo");
    EXPECT_EQ(CMDERR_NOT_FOUND, system->SetCvar("missing", CVAR_INT, CvarFromInt(1)));
    EXPECT_EQ(CMDERR_INVALID_NAME, system->SetCvar(nullptr, CVAR_INT, CvarFromInt(1)));
    EXPECT_EQ(CMDERR_TYPE_MISMATCH, system->SetCvar("echo", CVAR_INT, CvarFromInt(1)));
    EXPECT_EQ(CMDERR_TYPE_MISMATCH, system->SetCvar("con_alpha", CVAR_FLOAT, CvarFromFloat(1)));
    EXPECT_EQ(CMDERR_PROTECTED, system->SetCvar("version", CVAR_STRING, CvarFromString("x")));
    EXPECT_EQ(0, changeCount);
    EXPECT_EQ(CMDERR_NONE, system->SetCvar("con_alpha", CVAR_INT, CvarFromInt(200)));
    EXPECT_EQ(200, cell->asInt);
    EXPECT_EQ(1, changeCount);
}

// A callback address that points at data is not called, yet the value is still stored.
TEST_F(Registry, ChangeCallbackThatIsNotCodeIsSkipped) {
    static char notCode[16];
    CvarValue* cell = AddCvar("x", CVAR_INT, CvarZero(), 0, reinterpret_cast<ChangeCallback>(notCode));
    EXPECT_EQ(CMDERR_NONE, system->SetCvar("x", CVAR_INT, CvarFromInt(4)));
    EXPECT_EQ(4, cell->asInt);
}

// A pointer is handed to the cvar's own owner, or to any owner when the cvar has the shared flag;
// other owners get CMDERR_PROTECTED. A null output pointer gives CMDERR_BAD_ADDRESS.
TEST_F(Registry, GetCvarPointerNeedsOwnershipOrSharing) {
    CvarValue* own = AddCvar("con_alpha", CVAR_INT, CvarFromInt(1));
    CvarValue* shared = AddCvar("shared", CVAR_INT, CvarFromInt(1), CON_FLAG_SHARED);
    AddRecordingCommand("echo");
    CvarValue* cell = nullptr;
    EXPECT_EQ(CMDERR_PROTECTED, system->GetCvarPointer("con_alpha", kPlugin, &cell));
    EXPECT_EQ(CMDERR_NONE, system->GetCvarPointer("con_alpha", OWNER_KERNEL, &cell));
    EXPECT_EQ(own, cell);
    EXPECT_EQ(CMDERR_NONE, system->GetCvarPointer("shared", kPlugin, &cell));
    EXPECT_EQ(shared, cell);
    EXPECT_EQ(CMDERR_TYPE_MISMATCH, system->GetCvarPointer("echo", OWNER_KERNEL, &cell));
    EXPECT_EQ(CMDERR_NOT_FOUND, system->GetCvarPointer("missing", OWNER_KERNEL, &cell));
    EXPECT_EQ(CMDERR_INVALID_NAME, system->GetCvarPointer(nullptr, OWNER_KERNEL, &cell));
    EXPECT_EQ(CMDERR_BAD_ADDRESS, system->GetCvarPointer("shared", OWNER_KERNEL, nullptr));
}

// For strings, the destination's pointer is the caller's buffer and the last argument is its size.
// Size 4 copies "abc" plus the terminator and leaves buffer[4] untouched, size 0 leaves no room,
// and a null string copies as empty. The protected flag does not block reading.
TEST_F(Registry, GetCvarValueCopiesAndCutsStrings) {
    AddCvar("name", CVAR_STRING, CvarFromString("abcdef"), CON_FLAG_PROTECTED);
    AddCvar("empty", CVAR_STRING, CvarFromString(nullptr));
    AddCvar("num", CVAR_FLOAT, CvarFromFloat(0.25f));
    char buffer[16];
    std::memset(buffer, 'z', sizeof buffer);
    CvarValue destination = CvarFromString(buffer);
    EXPECT_EQ(CMDERR_NONE, system->GetCvarValue("name", CVAR_STRING, &destination, 4));
    EXPECT_STREQ("abc", buffer);
    EXPECT_EQ('z', buffer[4]);
    EXPECT_EQ(CMDERR_STRING_TOO_LONG, system->GetCvarValue("name", CVAR_STRING, &destination, 0));
    EXPECT_EQ(CMDERR_NONE, system->GetCvarValue("name", CVAR_STRING, &destination, sizeof buffer));
    EXPECT_STREQ("abcdef", buffer);
    EXPECT_EQ(CMDERR_NONE, system->GetCvarValue("empty", CVAR_STRING, &destination, sizeof buffer));
    EXPECT_STREQ("", buffer);

    // For other types the size is ignored. A null destination, or a string destination without a
    // buffer, gives CMDERR_BAD_ADDRESS.
    CvarValue number = CvarZero();
    EXPECT_EQ(CMDERR_NONE, system->GetCvarValue("num", CVAR_FLOAT, &number, 0));
    EXPECT_EQ(0.25f, number.asFloat);
    EXPECT_EQ(CMDERR_TYPE_MISMATCH, system->GetCvarValue("num", CVAR_INT, &number, 0));
    EXPECT_EQ(CMDERR_NOT_FOUND, system->GetCvarValue("missing", CVAR_INT, &number, 0));
    EXPECT_EQ(CMDERR_INVALID_NAME, system->GetCvarValue(nullptr, CVAR_INT, &number, 0));
    EXPECT_EQ(CMDERR_BAD_ADDRESS, system->GetCvarValue("num", CVAR_FLOAT, nullptr, 0));
    CvarValue noBuffer = CvarFromString(nullptr);
    EXPECT_EQ(CMDERR_BAD_ADDRESS, system->GetCvarValue("name", CVAR_STRING, &noBuffer, 8));
}

// The plugin may not remove the kernel's command, but it may remove the user cvar whose flags
// allow it; a second removal finds nothing.
TEST_F(Registry, UnregisterHonoursOwnerAndDeletableFlag) {
    AddRecordingCommand("echo");
    AddCvar("user", CVAR_INT, CvarFromInt(5), 0x13, nullptr, OWNER_USER);
    EXPECT_EQ(CMDERR_PROTECTED, system->Unregister("echo", kPlugin));
    EXPECT_EQ(CMDERR_NONE, system->Unregister("user", kPlugin));
    EXPECT_EQ(CMDERR_NOT_FOUND, system->Unregister("user", kPlugin));
    EXPECT_EQ(CMDERR_INVALID_NAME, system->Unregister("", kPlugin));
    EXPECT_EQ(CMDERR_INVALID_NAME, system->Unregister(nullptr, kPlugin));
    EXPECT_EQ(CMDERR_NONE, system->Unregister("echo", OWNER_KERNEL));
    EXPECT_EQ(CMDERR_NOT_FOUND, system->FindEntry("echo"));
}

// RemoveOwner drops every command of the owner, even one flagged persistent, and its
// non-persistent cvars. The persistent cvar keeps its owner and value but loses its callback, so
// setting it later calls nothing.
TEST_F(Registry, RemoveOwnerKeepsPersistentCvarsWithoutCallback) {
    AddRecordingCommand("echo");
    ASSERT_EQ(CMDERR_NONE, system->RegisterCommand("plugcmd", kPlugin, &Nothing, nullptr, nullptr, 0));
    AddCvar("pl_temp", CVAR_INT, CvarFromInt(1), 0, &CountChange, kPlugin);
    CvarValue* kept = AddCvar("pl_keep", CVAR_INT, CvarFromInt(7), CON_FLAG_PERSISTENT, &CountChange, kPlugin);
    ASSERT_EQ(CMDERR_NONE, system->RegisterCommand("plugcmd2", kPlugin, &Nothing, nullptr, nullptr, CON_FLAG_PERSISTENT));
    system->RemoveOwner(kPlugin);
    EXPECT_EQ(CMDERR_NOT_FOUND, system->FindEntry("plugcmd"));
    EXPECT_EQ(CMDERR_NOT_FOUND, system->FindEntry("plugcmd2"));
    EXPECT_EQ(CMDERR_NOT_FOUND, system->FindEntry("pl_temp"));
    EXPECT_EQ(CMDERR_NONE, system->FindEntry("echo"));
    ConBase* entry = nullptr;
    ASSERT_EQ(CMDERR_NONE, system->FindEntry("pl_keep", &entry));
    EXPECT_EQ(kPlugin, entry->owner);
    EXPECT_EQ(nullptr, static_cast<Cvar*>(entry)->onChange);
    changeCount = 0;
    EXPECT_EQ(CMDERR_NONE, system->Execute("pl_keep 9"));
    EXPECT_EQ(9, kept->asInt);
    EXPECT_EQ(0, changeCount);
}

TEST_F(Registry, ClearAllEmptiesEverything) {
    AddRecordingCommand("echo");
    AddCvar("s", CVAR_STRING, CvarFromString("text"));
    system->ClearAll();
    EXPECT_EQ(CMDERR_NOT_FOUND, system->FindEntry("echo"));
    EXPECT_EQ(CMDERR_NOT_FOUND, system->FindEntry("s"));
    system->ListEntries(KIND_COMMAND | KIND_CVAR, "*", nullptr, 0);
    EXPECT_EQ(std::vector<std::string>{" 0 match(es)"}, printed.lines);
    // Registering again checks that names can be added after everything was cleared.
    AddRecordingCommand("echo");
}

// The handler removes its own entry during Execute, which still reports success; the next call
// finds nothing.
TEST_F(Registry, HandlerMayUnregisterItselfWhileRunning) {
    static CmdSystem* target;
    target = system.get();
    ASSERT_EQ(CMDERR_NONE, system->RegisterCommand(
                               "once", OWNER_KERNEL, [] { target->Unregister("once", OWNER_KERNEL); }, nullptr, nullptr, 0));
    EXPECT_EQ(CMDERR_NONE, system->Execute("once"));
    EXPECT_EQ(CMDERR_NOT_FOUND, system->Execute("once"));
}

}  // namespace
