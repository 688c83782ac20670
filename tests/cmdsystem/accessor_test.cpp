/*
 * Tests the per-plugin command accessor. Two CmdSystemAccessor objects, bound to one fixture
 * command system with different owner values, act as two plugins, and each test drives the system
 * through the ICmdSystemAccessor interface a plugin sees. The tests check that registrations carry
 * the accessor's owner, that ownership rules use it, how GetArg fills a caller's result cell, and
 * that GetArgCount and GetArg sit at fixed method-table slots.
 */
#include <string>

#include "kernel/cmdsystem/accessor.h"
#include "tests/support/cmd_system_fixture.h"

namespace {

void Nothing() {}

class Accessor : public CmdSystemTest {
protected:
    // Both accessors point at the same system, so a name registered through one clashes with the
    // other.
    Accessor() {
        first.owner = 0x1000;
        first.cmdSystem = system.get();
        second.owner = 0x2000;
        second.cmdSystem = system.get();
    }

    CmdSystemAccessor first;
    CmdSystemAccessor second;
};

TEST_F(Accessor, RegistrationsCarryThePluginsOwner) {
    ICmdSystemAccessor& plugin = first;
    EXPECT_EQ(CMDERR_NONE, plugin.RegisterCommand("setmoney", &Nothing, "Sets money", nullptr, 0));
    CvarValue* cell = nullptr;
    EXPECT_EQ(CMDERR_NONE, plugin.RegisterCvar("pl_speed", nullptr, CVAR_FLOAT, CvarFromFloat(1.0f), nullptr, 0, &cell));
    ConBase* entry = nullptr;
    ASSERT_EQ(CMDERR_NONE, system->FindEntry("setmoney", &entry));
    EXPECT_EQ(ConOwner{0x1000}, entry->owner);
    ASSERT_EQ(CMDERR_NONE, system->FindEntry("pl_speed", &entry));
    EXPECT_EQ(ConOwner{0x1000}, entry->owner);
    EXPECT_EQ(&static_cast<Cvar*>(entry)->value, cell);
    // Names are shared across owners: the second accessor's registration of an existing name fails
    // with CMDERR_EXISTS.
    EXPECT_EQ(CMDERR_EXISTS, static_cast<ICmdSystemAccessor&>(second).RegisterCommand("setmoney", &Nothing, nullptr, nullptr, 0));
}

TEST_F(Accessor, OwnershipChecksUseThePluginsOwner) {
    ICmdSystemAccessor& a = first;
    ICmdSystemAccessor& b = second;
    ASSERT_EQ(CMDERR_NONE, a.RegisterCommand("mine", &Nothing, nullptr, nullptr, 0));
    // CON_FLAG_DELETABLE lets any owner unregister the entry, while "mine" can only be removed by
    // its own accessor.
    ASSERT_EQ(CMDERR_NONE, a.RegisterCommand("anyone", &Nothing, nullptr, nullptr, CON_FLAG_DELETABLE));
    EXPECT_EQ(CMDERR_PROTECTED, b.Unregister("mine"));
    EXPECT_EQ(CMDERR_NONE, b.Unregister("anyone"));
    EXPECT_EQ(CMDERR_NONE, a.Unregister("mine"));

    AddCvar("con_alpha", CVAR_INT, CvarFromInt(200));
    CvarValue* cell = nullptr;
    // A cvar that a does not own is refused as a pointer, yet reading and writing its value are
    // both allowed, and b then reads a's write.
    EXPECT_EQ(CMDERR_PROTECTED, a.GetCvarPointer("con_alpha", &cell));
    CvarValue value = CvarZero();
    EXPECT_EQ(CMDERR_NONE, a.GetCvarValue("con_alpha", CVAR_INT, &value, 0));
    EXPECT_EQ(200, value.asInt);
    EXPECT_EQ(CMDERR_NONE, a.SetCvar("con_alpha", CVAR_INT, CvarFromInt(100)));
    EXPECT_EQ(CMDERR_NONE, b.GetCvarValue("con_alpha", CVAR_INT, &value, 0));
    EXPECT_EQ(100, value.asInt);
}

TEST_F(Accessor, ArgumentsThroughTheResultCell) {
    // Static locals let the captureless lambda reach them, because a command is a plain function
    // with no context.
    static ICmdSystemAccessor* plugin;
    static int32_t count;
    static CvarValue cells[3];
    static CvarValue* returned;
    plugin = &first;
    ASSERT_EQ(CMDERR_NONE, plugin->RegisterCommand("setmoney", [] {
        count = plugin->GetArgCount();
        returned = plugin->GetArg(&cells[0], 0, CVAR_INT);
        plugin->GetArg(&cells[1], 1, CVAR_STRING);
        plugin->GetArg(&cells[2], 5, CVAR_FLOAT);
    }, nullptr, nullptr, 0));
    EXPECT_EQ(CMDERR_NONE, plugin->Execute("setmoney 5000 dollars"));
    // The command name itself is not counted: "setmoney 5000 dollars" has two arguments.
    EXPECT_EQ(2, count);
    EXPECT_EQ(&cells[0], returned);
    EXPECT_EQ(5000, cells[0].asInt);
    EXPECT_STREQ("dollars", cells[1].asString);
    // Index 5 lies past the last argument and leaves the float cell at zero.
    EXPECT_EQ(0.0f, cells[2].asFloat);

    EXPECT_EQ(CMDERR_NONE, plugin->Execute("setmoney"));
    EXPECT_EQ(0, count);
    // With no arguments, the cell from the first run is overwritten with zero, so a missing
    // argument resets the cell rather than keeping the old value.
    EXPECT_EQ(0, cells[0].asInt);
}

TEST_F(Accessor, ExecFileAnswersFileNotFound) {
    EXPECT_EQ(CMDERR_FILE_NOT_FOUND, static_cast<ICmdSystemAccessor&>(first).ExecFile("missing.cfg"));
}

}  // namespace

namespace {

// Member functions are thiscall on 32-bit Windows only; i386 Linux passes
// the object on the stack like any other argument.
#if defined(_WIN32) && defined(__i386__)
#define SLOT_CALL __attribute__((thiscall))
#else
#define SLOT_CALL
#endif

// A plugin built by another compiler reaches the accessor only through its
// method table: slot 7 is GetArgCount and slot 8 fills a caller's result cell.
TEST_F(Accessor, MethodTableHasTheFrozenSlotOrder) {
    using GetArgCountSlot = int32_t(SLOT_CALL*)(ICmdSystemAccessor*);
    using GetArgSlot = CvarValue*(SLOT_CALL*)(ICmdSystemAccessor*, CvarValue*, int32_t, uint32_t);
    static ICmdSystemAccessor* plugin;
    static int32_t count;
    static CvarValue cell;
    static CvarValue* returned;
    plugin = &first;
    ASSERT_EQ(CMDERR_NONE, system->RegisterCommand("probe", OWNER_KERNEL, [] {
        // The first pointer-sized word of the object is read as its method table; indices 6 and 7
        // are the seventh and eighth slots.
        void** table = *reinterpret_cast<void***>(plugin);
        count = reinterpret_cast<GetArgCountSlot>(table[6])(plugin);
        returned = reinterpret_cast<GetArgSlot>(table[7])(plugin, &cell, 1, CVAR_INT);
    }, nullptr, nullptr, 0));
    // The probe is registered with OWNER_KERNEL and reads argument 1, so "probe 1 42" gives 42
    // with a count of 2.
    EXPECT_EQ(CMDERR_NONE, system->Execute("probe 1 42"));
    EXPECT_EQ(2, count);
    EXPECT_EQ(&cell, returned);
    EXPECT_EQ(42, cell.asInt);
}

}  // namespace
