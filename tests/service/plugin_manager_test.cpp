/*
 * Tests the plugin manager through the console, on KernelTest's fixture: each test submits console
 * lines and compares what they print. Loading a library with "loadmodule" makes its commands and
 * cvars reachable, owned by the module. "unloadmodule" removes them, except persistent cvars.
 * Plugins() gives the head of the loaded plugin list, null when none is loaded. The static_asserts
 * check at compile time that a plugin cannot destroy the kernel's interfaces through its pointers.
 * Other tests cover failed loads, which must leave no library loaded; callbacks, which run newest
 * plugin first; and GetInterface's exact name matching.
 */
#include <string>
#include <type_traits>
#include <vector>

#include "tests/support/kernel_fixture.h"

namespace {

// Plugins must not delete the kernel's objects, and a virtual destructor
// would add slots that MSVC and g++ lay out differently.
template <typename Interface>
constexpr bool kOwnedByTheKernel =
    !std::is_destructible<Interface>::value && !std::has_virtual_destructor<Interface>::value;
// A protected destructor makes is_destructible false from here, so each assert fails as soon as a
// public or virtual destructor is added.
static_assert(kOwnedByTheKernel<IConsole>, "IConsole: protected, non-virtual destructor");
static_assert(kOwnedByTheKernel<ICmdSystemAccessor>, "ICmdSystemAccessor: protected, non-virtual destructor");
static_assert(kOwnedByTheKernel<IPlugin>, "IPlugin: protected, non-virtual destructor");

using Lines = std::vector<std::string>;
using Plugins = KernelTest;

TEST_F(Plugins, LoadGivesTheInterfacesAndRegistersUnderTheModule) {
    EXPECT_EQ(Lines{"plugin_a loaded"}, Submit("loadmodule " + PluginFile("plugin_a")));
    ASSERT_NE(nullptr, kernel.Plugins().Plugins());
    EXPECT_EQ(Lines{"plugin_a says hi"}, Submit("plugin_a_say hi"));
    ConBase* entry = nullptr;
    ASSERT_EQ(CMDERR_NONE, kernel.Commands().FindEntry("plugin_a_say", &entry));
    // The owner stored with the command is the plugin's own module handle, cast to ConOwner.
    EXPECT_EQ(reinterpret_cast<ConOwner>(kernel.Plugins().Plugins()->module), entry->owner);
    EXPECT_EQ(Lines{"plugin_a_keep changed"}, Submit("plugin_a_keep 5"));
}

TEST_F(Plugins, LoadingTwiceIsRefused) {
    Submit("loadmodule " + PluginFile("plugin_a"));
    // Only the refusal is printed: no second "plugin_a loaded" line, so the plugin's load code did
    // not run again.
    EXPECT_EQ(Lines{"Module is already loaded!"}, Submit("loadmodule " + PluginFile("plugin_a")));
}

TEST_F(Plugins, FailedLoadsLeaveNothingBehind) {
    const std::string missing = PluginFile("no_such_plugin");
    // A path that cannot be opened, a library reporting version 101 where 102 is wanted, and a
    // library without the SCGetVersion entry point.
    const std::pair<std::string, std::string> cases[] = {
        {missing, "Unable to load " + missing + "!"},
        {PluginFile("plugin_old"), "Version does not match! (101 should be 102)!"},
        {PluginFile("not_a_plugin"), "SCGetVersion entrypoint not found!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lines{c.second}, Submit("loadmodule " + c.first)) << c.first;
        EXPECT_EQ(nullptr, kernel.Plugins().Plugins());
        // Besides its one message, each failure must leave the plugin list empty and the library
        // closed.
        EXPECT_EQ(nullptr, platform::FindLoadedModule(c.first.c_str())) << c.first;
    }
    // plugin_old's library did open, yet its command must not have been registered.
    EXPECT_EQ(CMDERR_NOT_FOUND, kernel.Commands().FindEntry("plugin_old_say"));
}

TEST_F(Plugins, LongNamesAreCutInTheMessage) {
    // A 300-character name makes a message far over 127 characters; it must come out at exactly
    // 127 and still begin with its own words.
    const std::string name(300, 'x');
    const Lines printed = Submit("loadmodule " + name);
    ASSERT_EQ(1u, printed.size());
    EXPECT_EQ(127u, printed[0].size());
    EXPECT_EQ("Unable to load xxx", printed[0].substr(0, 18));
}

TEST_F(Plugins, UnloadRemovesWhatThePluginRegisteredButPersistentCvars) {
    Submit("loadmodule " + PluginFile("plugin_a"));
    Submit("plugin_a_keep 9");
    EXPECT_EQ(Lines{"plugin_a unloaded"}, Submit("unloadmodule " + PluginFile("plugin_a")));
    EXPECT_EQ(nullptr, kernel.Plugins().Plugins());
    EXPECT_EQ(CMDERR_NOT_FOUND, kernel.Commands().FindEntry("plugin_a_say"));
    EXPECT_EQ(CMDERR_NOT_FOUND, kernel.Commands().FindEntry("plugin_a_temp"));
    // The persistent cvar outlives the plugin with its value 9, while the non-persistent
    // plugin_a_temp is gone.
    EXPECT_EQ(Lines{"plugin_a_keep is 9"}, Submit("plugin_a_keep"));
    EXPECT_TRUE(Submit("plugin_a_keep 3").empty());  // its callback went with the plugin

    // Loaded again, the plugin finds its persistent cvar and keeps the value.
    EXPECT_EQ(Lines{"plugin_a loaded"}, Submit("loadmodule " + PluginFile("plugin_a")));
    // The value set while the plugin was away, not the plugin's initial one, is what it finds.
    EXPECT_EQ(Lines{"plugin_a_keep is 3"}, Submit("plugin_a_keep"));
}

TEST_F(Plugins, UnloadOfWhatIsNotAPlugin) {
    const std::string missing = PluginFile("plugin_b");
    EXPECT_EQ(Lines{"Module " + missing + " is not loaded!"}, Submit("unloadmodule " + missing));
    const std::string library = PluginFile("not_a_plugin");
    // Two references: a wrong unload would drop one and leave it loaded still.
    platform::ModuleHandle module = platform::OpenModule(library.c_str());
    // Opening an open library again gives the same handle with one more reference.
    ASSERT_NE(nullptr, module);
    ASSERT_EQ(module, platform::OpenModule(library.c_str()));
    // The module is loaded but is no plugin, so nothing is printed and no reference may be
    // dropped.
    EXPECT_TRUE(Submit("unloadmodule " + library).empty());
    platform::CloseModule(module);
    // After one close the library must still be loaded, which shows the unload released nothing.
    EXPECT_EQ(module, platform::FindLoadedModule(library.c_str()));
    platform::CloseModule(module);
}

TEST_F(Plugins, CallbacksRunNewestFirstAndFramesOnlyWhileClosed) {
    Submit("loadmodule " + PluginFile("plugin_a"));
    Submit("loadmodule " + PluginFile("plugin_b"));
    // The argument says whether the console is open; with true the frame callbacks are skipped.
    kernel.Plugins().RunFrameCallbacks(false);
    // plugin_b was loaded last and runs first; device-lost callbacks and unloading keep the same
    // order.
    EXPECT_EQ((Lines{"plugin_b frame", "plugin_a frame"}), TakePrinted());
    kernel.Plugins().RunFrameCallbacks(true);
    EXPECT_TRUE(TakePrinted().empty());
    kernel.Plugins().RunDeviceLostCallbacks();
    EXPECT_EQ((Lines{"plugin_b device lost", "plugin_a device lost"}), TakePrinted());
    kernel.Plugins().UnloadAllPlugins();
    EXPECT_EQ((Lines{"plugin_b unloaded", "plugin_a unloaded"}), TakePrinted());
}

TEST_F(Plugins, TheSdkExampleGreetsAsDocumented) {
    const std::string library = PluginFile("sdk_example");
    // The SDK example prints nothing on load or unload.
    EXPECT_TRUE(Submit("loadmodule " + library).empty());
    ASSERT_NE(nullptr, kernel.Plugins().Plugins());
    EXPECT_EQ(Lines{"Hello, world!"}, Submit("hello"));
    // An argument, when given, takes the place of "world".
    EXPECT_EQ(Lines{"Hello, Quorvel!"}, Submit("hello Quorvel"));
    EXPECT_TRUE(Submit("unloadmodule " + library).empty());
    EXPECT_EQ(CMDERR_NOT_FOUND, kernel.Commands().FindEntry("hello"));
}

// Only its address is used, as the callback passed with a "DIRECT3DV8" request.
void DeviceLost() {}

TEST_F(Plugins, InterfacesAreServedByTheirExactNames) {
    int game;
    static int data;
    KernelInterfaces interfaces;
    interfaces.console = &kernel.Console();
    interfaces.gameDevice = &game;
    // Built straight from the interfaces, with no library loaded.
    CPlugin plugin(interfaces);
    EXPECT_EQ(nullptr, plugin.GetInterface("DIRECT3DV8", &data));  // data is no callback
    EXPECT_EQ(nullptr, plugin.GetInterface("DIRECT3DV8", nullptr));
    // The two refused requests stored no callback.
    EXPECT_EQ(nullptr, plugin.deviceLostCallback);
    // A request with a callback gives the game device and keeps the callback.
    EXPECT_EQ(&game, plugin.GetInterface("DIRECT3DV8", reinterpret_cast<void*>(&DeviceLost)));
    EXPECT_EQ(&DeviceLost, plugin.deviceLostCallback);

    EXPECT_EQ(static_cast<ICmdSystemAccessor*>(&plugin.accessor), plugin.GetInterface("CMDSYSTEMV1", nullptr));
    EXPECT_EQ(static_cast<IConsole*>(&kernel.Console()), plugin.GetInterface("CONSOLEV2", nullptr));
    // Names must match exactly: another case, a trailing space, a prefix or an empty name all give
    // null.
    for (const char* other : {"cmdsystemv1", "CMDSYSTEMV1 ", "CONSOLEV", "UNKNOWN", ""})
        EXPECT_EQ(nullptr, plugin.GetInterface(other, nullptr)) << other;
    EXPECT_EQ(nullptr, plugin.GetInterface(nullptr, nullptr));
}

}  // namespace
