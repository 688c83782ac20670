#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/kernel_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using ParlowWithoutAGame = KernelTest;

// Loaded where no known game runs (as here): it says so once, registers
// nothing that reaches into a game, and unloads cleanly.
TEST_F(ParlowWithoutAGame, LoadsSaysSoAndOffersNoGameCommands) {
    EXPECT_EQ(Lines{"Parlow: no known game version found, game commands are not available!"},
              Submit("loadmodule " + PluginFile("Parlow")));
    EXPECT_EQ(Lines{"Cmd/Cvar not found! (listobjects)"}, Submit("listobjects"));
    EXPECT_EQ(Lines{"parlowversion is \"Parlow Plugin v1.2.100.1 x86\""}, Submit("parlowversion"));
    Press(kKeyToggle);
    kernel.FrameUpdate();  // no frame routine to run
    Press(kKeyToggle);
    EXPECT_TRUE(Submit("unloadmodule " + PluginFile("Parlow")).empty());
    EXPECT_EQ(Lines{"Cmd/Cvar not found! (parlowversion)"}, Submit("parlowversion"));
}

}  // namespace
