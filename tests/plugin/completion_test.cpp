/*
 * Tests file-name completion of a command's first argument inside a temporary directory holding
 * autumn.txt, august.txt and pos/home.txt. The fixture makes that directory current and points the
 * plugin's command accessor and console at stubs. As a result, CompleteFileName reads the typed
 * text from the stub and prints into the fake console. The destructor restores both the working
 * directory and the plugin state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plugin/completion.h"
#include "plugin/plugin_state.h"
#include "tests/plugin/stub_accessor.h"
#include "tests/support/fake_console.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class ParlowFileNames : public ::testing::Test {
protected:
    ParlowFileNames() : previous(fs::current_path()), directory(fs::path(::testing::TempDir()) / "parlow-files") {
        fs::remove_all(directory);
        fs::create_directories(directory / "pos");
        for (const char* name : {"autumn.txt", "august.txt", "pos/home.txt"}) std::ofstream(directory / name) << "x";
        // Relative names typed in the tests resolve under directory.
        fs::current_path(directory);
        parlow::plugin.commands = &argument;
        parlow::plugin.console = &console;
    }
    ~ParlowFileNames() override {
        parlow::plugin = parlow::PluginState{};
        fs::current_path(previous);
        fs::remove_all(directory);
    }

    // The lines printed, the entries sorted: the system decides their order.
    Lines Complete(const std::string& typed, int32_t index = 0) {
        argument.text = typed;
        console.lines.clear();
        parlow::CompleteFileName(index);
        Lines printed = console.lines;
        // Only the entries are sorted; the header and the count line stay first and last, and two
        // lines or fewer hold no entries.
        if (printed.size() > 2) std::sort(printed.begin() + 1, printed.end() - 1);
        return printed;
    }

    const fs::path previous, directory;
    StubAccessor argument;
    FakeConsole console;
};

TEST_F(ParlowFileNames, CompletesTheFirstArgumentToWhatTheFilesShare) {
    EXPECT_EQ((Lines{"Files:", "  \"august.txt\"", "  \"autumn.txt\"", " 2 match(es)"}), Complete("au"));
    EXPECT_EQ(Lines{"\"au\""}, console.completions);
    // Listing a directory also includes its . and .. entries.
    EXPECT_EQ((Lines{"Files:", "  \"pos\\.\"", "  \"pos\\..\"", "  \"pos\\home.txt\"", " 3 match(es)"}), Complete("pos\\"));
    EXPECT_EQ("\"pos\\", console.completions.back());  // a bare directory stays open
    EXPECT_EQ((Lines{"Files:", " 0 match(es)"}), Complete("zz"));
    // Index 1 prints nothing and adds no completion, leaving the earlier two.
    EXPECT_TRUE(Complete("au", 1).empty());
    EXPECT_EQ(2u, console.completions.size());
}

}  // namespace
