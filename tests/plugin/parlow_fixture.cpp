/*
 * Builds the simulated game for one build and loads Parlow into the kernel; ClosedFrame advances
 * the clock and runs one frame update with the console shut.
 */
#include "tests/plugin/parlow_fixture.h"

ParlowTest::ParlowTest(int version, gamesim::World world) {
    std::string error;
    game = gamesim::SimulatedGame::Create(version, world, error);
    EXPECT_NE(nullptr, game) << error;
    EXPECT_TRUE(Submit("loadmodule " + PluginFile("Parlow")).empty());
}

void ParlowTest::ClosedFrame(uint32_t milliseconds) {
    if (kernel.Console().open) Press(kKeyToggle);
    clock.now += milliseconds;
    kernel.FrameUpdate();
}
