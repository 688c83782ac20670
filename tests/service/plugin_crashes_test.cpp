#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kernel/service/crash_report.h"
#include "platform/guarded_call.h"
#include "platform/module_loader.h"
#include "platform/report_file.h"
#include "tests/support/kernel_fixture.h"
#include "tests/support/read_file.h"

namespace {

using Lines = std::vector<std::string>;


std::string CrashLogPath() { return platform::ReportFolders().front() + kCrashLogName; }

std::string CrashLog() { return ReadFile(CrashLogPath()); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int* volatile nowhere = nullptr;
volatile int zero = 0;
volatile int seven = 7;

// The code this system gives a fault, found by making it here: under 32-bit
// Wine run through qemu-user a null pointer arrives as an illegal
// instruction and a division by zero as a floating-point fault.
// Natively nothing would contain it, and no case runs.
std::string CodeOf(void (*fault)()) {
    if (!platform::FaultsAreContained()) return "";
    platform::Fault made;
    auto run = [fault] { fault(); };
    platform::RunGuarded(run, made);
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(made.code));
    return code;
}

const std::string kNullRead = CodeOf([] { std::printf("%d", *nowhere); });
const std::string kNullWrite = CodeOf([] { *nowhere = 1; });
const std::string kDivisionByZero = CodeOf([] { std::printf("%d", seven / zero); });

// The plugins of tests/plugins/crashing_plugin.cpp, one library for each
// place it faults in.
class PluginCrashes : public KernelTest {
protected:
    void SetUp() override {
        if (!platform::FaultsAreContained()) GTEST_SKIP() << "only Windows contains a plugin's faults";
        std::remove(CrashLogPath().c_str());
    }
    void TearDown() override { std::remove(CrashLogPath().c_str()); }

    Lines Load(const std::string& library) { return Submit("loadmodule " + library); }

    // A frame of the game with the console closed: the plugins' frame callbacks run.
    void ClosedConsoleFrame() {
        Press(kKeyToggle);
        Press(kKeyToggle);
    }

    Lines Complete() {
        kernel.Console().SetInputLine("crashing_run x");
        kernel.Console().input.MoveCursorToEnd();
        Press(kKeyTab);
        kernel.Console().ClearInputLine();
        return TakePrinted();
    }
};

struct CrashCase {
    const char* place;
    const char* call;
    std::string code;
    // What the log says of the code where the system gives the real one.
    const char* meaning;
    std::function<Lines()> act;
};

TEST_F(PluginCrashes, AFaultIsReportedLoggedAndThePluginDisabledWhileTheGameGoesOn) {
    const CrashCase cases[] = {
        {"command", "command crashing_run", kNullRead, "access violation: read of 0x0000",
         [this] { return Submit("crashing_run"); }},
        {"complete", "completion of crashing_run", kDivisionByZero, "integer division by zero)",
         [this] { return Complete(); }},
        {"change", "change callback of crashing_var", "0xE06D7363", "C++ exception of Microsoft's runtime)",
         [this] { return Submit("crashing_var 1"); }},
        {"frame", "frame callback", kNullWrite, "access violation: write to 0x0000", [this] {
             for (int frame = 0; frame < 3; ++frame) ClosedConsoleFrame();
             return TakePrinted();
         }},
    };
    for (const CrashCase& c : cases) {
        const std::string module = std::string("plugin_crash_") + c.place;
        const std::string library = PluginFile(module);
        ASSERT_EQ(Lines{"crashing loaded"}, Load(library)) << c.place;
        const Lines printed = c.act();
        const std::string start = "Plugin " + library + " crashed in " + c.call + " (exception " + c.code + " at " +
                                  module + ".dll+0x";
        ASSERT_EQ(1u, printed.size()) << c.place << ": " << ::testing::PrintToString(printed);
        EXPECT_EQ(start, printed[0].substr(0, start.size())) << printed[0];
        EXPECT_EQ(")!", printed[0].substr(printed[0].size() - 2)) << printed[0];

        // The console goes on; the plugin's code is not called again.
        EXPECT_EQ(Lines{"next"}, Submit("echo next")) << c.place;
        EXPECT_EQ(Lines{"Plugin " + library + " is disabled after a crash!"}, Submit("crashing_run")) << c.place;
        EXPECT_EQ(Lines{}, Submit("crashing_var 2")) << c.place;
        EXPECT_EQ(Lines{}, Complete()) << c.place;
        ClosedConsoleFrame();
        EXPECT_EQ(Lines{}, TakePrinted()) << c.place;

        const std::string log = CrashLog();
        EXPECT_TRUE(Contains(log, "Plugin " + library + " crashed in " + c.call + "\n")) << log;
        EXPECT_TRUE(Contains(log, "Exception " + c.code + " (")) << log;
        if (kNullRead == "0xC0000005") {
            EXPECT_TRUE(Contains(log, "Exception " + c.code + " (" + c.meaning)) << log;
        }
        EXPECT_TRUE(Contains(log, "\nRegisters:\n  ")) << log;
        // MSVC's throw faults in the system's RaiseException, called by the plugin.
        EXPECT_TRUE(Contains(log, "\nStack:\n") && Contains(log, "\n  " + module + ".dll+0x")) << log;
        EXPECT_TRUE(Contains(log, "\nLast console lines:\n") && Contains(log, "\n  crashing loaded\n")) << log;

        // Unloading takes what it registered; its library stays, as code of it may still be in use.
        EXPECT_EQ(Lines{"crashing unloaded"}, Submit("unloadmodule " + library)) << c.place;
        EXPECT_EQ(CMDERR_NOT_FOUND, kernel.Commands().FindEntry("crashing_run")) << c.place;
        EXPECT_EQ(nullptr, kernel.Plugins().Plugins()) << c.place;
        EXPECT_NE(nullptr, platform::FindLoadedModule(library.c_str())) << c.place;
        std::remove(CrashLogPath().c_str());
    }
}

TEST_F(PluginCrashes, AFaultInLoadingUndoesTheLoad) {
    const std::string library = PluginFile("plugin_crash_load");
    const Lines printed = Load(library);
    ASSERT_EQ(1u, printed.size());
    const std::string start = "Plugin " + library + " crashed in SCLoadModule (exception " + kNullRead + " at ";
    EXPECT_EQ(start, printed[0].substr(0, start.size())) << printed[0];
    EXPECT_EQ(CMDERR_NOT_FOUND, kernel.Commands().FindEntry("crashing_run"));
    EXPECT_EQ(CMDERR_NOT_FOUND, kernel.Commands().FindEntry("crashing_var"));
    EXPECT_EQ(nullptr, kernel.Plugins().Plugins());
    EXPECT_TRUE(Contains(CrashLog(), "crashed in SCLoadModule\nException " + kNullRead + " ("));
    EXPECT_EQ(Lines{"next"}, Submit("echo next"));
}

// Its own frame sees the fault first, and the kernel nothing.
TEST_F(PluginCrashes, APluginThatCatchesItsOwnFaultIsLeftAlone) {
    const std::string library = PluginFile("plugin_crash_caught");
    ASSERT_EQ(Lines{"crashing loaded"}, Load(library));
    const Lines caught{"crashing caught its own fault " + kNullRead, "crashing ran"};
    EXPECT_EQ(caught, Submit("crashing_run"));
    EXPECT_EQ(caught, Submit("crashing_run"));
    EXPECT_EQ("", CrashLog());
    EXPECT_EQ(Lines{"crashing unloaded"}, Submit("unloadmodule " + library));
    EXPECT_EQ(nullptr, platform::FindLoadedModule(library.c_str()));
}

}  // namespace
