#include <gtest/gtest.h>

#include "platform/code_address.h"
#include "platform/module_loader.h"
#include "tests/support/kernel_fixture.h"

namespace {

// A library's code passes while it is loaded and fails once it is gone, even
// when it passed just before: an answer kept from before the unload would
// send a plugin's stale callback into unmapped memory.
TEST(CodeAddressOfModules, LibraryCodeStopsBeingCodeWhenUnloaded) {
    for (int round = 0; round < 2; ++round) {
        platform::ModuleHandle module = platform::OpenModule(PluginFile("plugin_a").c_str());
        ASSERT_NE(nullptr, module);
        void* entry = platform::FindExport(module, "SCGetVersion");
        ASSERT_NE(nullptr, entry);
        EXPECT_TRUE(platform::IsCodeAddress(entry));
        EXPECT_TRUE(platform::IsCodeAddress(entry));
        platform::CloseModule(module);
        ASSERT_EQ(nullptr, platform::FindLoadedModule(PluginFile("plugin_a").c_str()));
        EXPECT_FALSE(platform::IsCodeAddress(entry)) << "round " << round;
    }
}

// A remembered test lasts only until a library comes or goes: the same
// callback is tested again then, so one left behind by an unloaded plugin is
// never called.
TEST(CodeAddressOfModules, ARememberedTestIsMadeAgainWhenALibraryComesOrGoes) {
    platform::ModuleHandle module = platform::OpenModule(PluginFile("plugin_a").c_str());
    ASSERT_NE(nullptr, module);
    void* entry = platform::FindExport(module, "SCGetVersion");
    platform::CodeAddressCheck check;
    EXPECT_TRUE(check.IsCallable(entry));
    EXPECT_TRUE(check.IsCallable(entry));
    platform::CloseModule(module);
    EXPECT_FALSE(check.IsCallable(entry));
    const uint32_t generation = platform::ModuleGeneration();
    platform::CloseModule(platform::OpenModule(PluginFile("plugin_a").c_str()));
    EXPECT_NE(generation, platform::ModuleGeneration());
}

int Answer() { return 42; }
int writableData[4] = {1, 2, 3, 4};

// Asking about code first must not make the program's data code.
TEST(CodeAddressOfModules, DataAfterCodeOfTheSameProgramIsNotCode) {
    EXPECT_TRUE(platform::IsCallable(&Answer));
    EXPECT_FALSE(platform::IsCodeAddress(writableData));
    EXPECT_TRUE(platform::IsCallable(&Answer));
}

}  // namespace
