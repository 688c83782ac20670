#include <gtest/gtest.h>

#include <vector>

#include "platform/code_address.h"
#include "platform/module_image.h"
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

const int constantData[4] = {1, 2, 3, 4};

// Code to patch must lie in the executable part of the one module named:
// not in its data, nor in another module, nor outside every module.
TEST(ModuleImage, OnlyTheExecutablePartOfTheModuleNamedIsItsCode) {
    platform::ModuleHandle plugin = platform::OpenModule(PluginFile("plugin_a").c_str());
    ASSERT_NE(nullptr, plugin);
    const void* pluginCode = platform::FindExport(plugin, "SCGetVersion");
    const void* program = platform::ModuleBaseOf(reinterpret_cast<const void*>(&Answer));
    const void* library = platform::ModuleBaseOf(pluginCode);
    ASSERT_NE(nullptr, program);
    ASSERT_NE(nullptr, library);
    EXPECT_NE(program, library);
    const std::vector<int> heap(4, 0);
    EXPECT_EQ(nullptr, platform::ModuleBaseOf(heap.data()));
    EXPECT_EQ(nullptr, platform::ModuleBaseOf(nullptr));

    struct Case {
        const char* what;
        const void* module;
        const void* address;
        bool code;
    };
    const Case cases[] = {
        {"the program's code", program, reinterpret_cast<const void*>(&Answer), true},
        {"the library's code", library, pluginCode, true},
        {"the library's code, asked of the program", program, pluginCode, false},
        {"the program's code, asked of the library", library, reinterpret_cast<const void*>(&Answer), false},
        {"the program's writable data", program, writableData, false},
        {"the program's constant data", program, constantData, false},
        {"the heap", program, heap.data(), false},
        {"no module named", nullptr, reinterpret_cast<const void*>(&Answer), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, platform::IsModuleCode(c.module, c.address, 5)) << c.what;
    platform::CloseModule(plugin);
}

}  // namespace
