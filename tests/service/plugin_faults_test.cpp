#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/kernel_fixture.h"
#include "tests/support/write_file.h"

namespace {

using Lines = std::vector<std::string>;

constexpr uint32_t kKeyF1 = 0x3B;

// A 32-bit mingw module unwinds with its own copy of the DWARF unwinder,
// which knows no other module's frames: a plugin's exception cannot reach
// the kernel there, and such plugins must catch their own.
#if defined(_WIN32) && !defined(_WIN64)
constexpr bool kExceptionsLeavePlugins = false;
#else
constexpr bool kExceptionsLeavePlugins = true;
#endif

// The plugin of tests/plugins/faulty_plugin.cpp, which fails where the cvar
// "fault" says.
class PluginFaults : public KernelTest {
protected:
    void Load() { ASSERT_EQ(Lines{"faulty loaded"}, Submit("loadmodule " + library)); }

    static std::string Failed(const std::string& name, const std::string& site) {
        return "Plugin " + name + " failed in " + site + "!";
    }

    void ExpectGone(const std::string& name) {
        EXPECT_EQ(nullptr, kernel.Plugins().Plugins()) << name;
        EXPECT_EQ(nullptr, platform::FindLoadedModule(name.c_str())) << name;
        EXPECT_EQ(CMDERR_NOT_FOUND, kernel.Commands().FindEntry("faulty_run")) << name;
        EXPECT_EQ(CMDERR_NOT_FOUND, kernel.Commands().FindEntry("faulty_var")) << name;
    }

    // A frame of the game with the console closed: the plugins' frame callbacks run.
    void ClosedConsoleFrame() {
        Press(kKeyToggle);
        Press(kKeyToggle);
    }

    const std::string library = PluginFile("plugin_faulty");
};

struct FaultCase {
    const char* fault;
    std::function<Lines()> act;
    const char* site;
};

TEST_F(PluginFaults, WhatAPluginThrowsIsReportedAndTheKernelGoesOn) {
    if (!kExceptionsLeavePlugins) GTEST_SKIP() << "a plugin's exceptions cannot leave it here";
    Load();
    const FaultCase cases[] = {
        {"command", [this] { return Submit("faulty_run"); }, "command faulty_run"},
        {"change", [this] { return Submit("faulty_var 1"); }, "change callback of faulty_var"},
        {"complete", [this] {
             kernel.Console().SetInputLine("faulty_run x");
             kernel.Console().input.MoveCursorToEnd();
             Press(kKeyTab);
             return TakePrinted();
         }, "completion of faulty_run"},
        {"frame", [this] { ClosedConsoleFrame(); return TakePrinted(); }, "frame callback"},
        {"device", [this] { kernel.Plugins().RunDeviceLostCallbacks(); return TakePrinted(); }, "device-lost callback"},
    };
    for (const FaultCase& c : cases) {
        Submit(std::string("seta fault ") + c.fault);
        EXPECT_EQ(Lines{Failed(library, c.site)}, c.act()) << c.fault;
    }

    Submit("seta fault none");
    EXPECT_EQ(Lines{"faulty ran"}, Submit("faulty_run"));
    EXPECT_EQ(Lines{"faulty_var changed"}, Submit("faulty_var 2"));
    // A frame or device-lost callback that threw is not called again.
    Submit("faulty_frame_line \"echo again\"");
    ClosedConsoleFrame();
    kernel.Plugins().RunDeviceLostCallbacks();
    EXPECT_EQ(Lines{}, TakePrinted());
    EXPECT_EQ(Lines{"faulty unloaded"}, Submit("unloadmodule " + library));
    ExpectGone(library);
}

TEST_F(PluginFaults, AFailedLoadLeavesNothingBehindAndAFailedUnloadStillUnloads) {
    if (!kExceptionsLeavePlugins) GTEST_SKIP() << "a plugin's exceptions cannot leave it here";
    const std::string throwingVersion = PluginFile("plugin_faulty_version");
    EXPECT_EQ(Lines{Failed(throwingVersion, "SCGetVersion")}, Submit("loadmodule " + throwingVersion));
    ExpectGone(throwingVersion);

    Submit("seta fault load");
    EXPECT_EQ((Lines{"faulty loaded", Failed(library, "SCLoadModule")}), Submit("loadmodule " + library));
    ExpectGone(library);

    Submit("seta fault unload");
    EXPECT_EQ(Lines{"faulty loaded"}, Submit("loadmodule " + library));
    EXPECT_EQ((Lines{"faulty unloaded", Failed(library, "SCUnloadModule")}), Submit("unloadmodule " + library));
    ExpectGone(library);
}

// The plugin asks for its own unload from inside its own code: it goes when
// that call has returned, and says everything it would have said.
TEST_F(PluginFaults, APluginThatUnloadsItselfGoesWhenItsCodeHasReturned) {
    const std::string unload = "unloadmodule " + library;
    const std::string script = ::testing::TempDir() + "unload-faulty.cfg";
    WriteFile(script, unload + "\n");
    const std::pair<const char*, std::function<Lines()>> cases[] = {
        {"its command", [&] { return Submit("faulty_run \"" + unload + "\""); }},
        {"a script its command runs", [&] { return Submit("faulty_run \"exec " + script + "\""); }},
        {"a key bound to its command", [&] {
             Submit("bind F1 \"faulty_run \\\"" + unload + "\\\"\"");
             Press(kKeyToggle);
             Press(kKeyF1);
             Press(kKeyToggle);
             return TakePrinted();
         }},
    };
    for (const auto& [how, act] : cases) {
        Load();
        EXPECT_EQ((Lines{"faulty ran", "faulty unloaded"}), act()) << how;
        ExpectGone(library);
    }

    Load();
    Submit("faulty_frame_line \"" + unload + "\"");
    ClosedConsoleFrame();
    EXPECT_EQ((Lines{"faulty frame", "faulty unloaded"}), TakePrinted());
    ExpectGone(library);
    std::remove(script.c_str());
}

}  // namespace
