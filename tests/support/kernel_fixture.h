// A whole kernel, started without a device or a start-up script, for tests
// that drive it the way a player does.
#ifndef QUORVEL_TESTS_KERNEL_FIXTURE_H
#define QUORVEL_TESTS_KERNEL_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/host/kernel.h"
#include "kernel/host/scripted_keyboard.h"
#include "platform/tick_count.h"
#include "tests/support/fake_host_game.h"

class KernelTest : public ::testing::Test {
protected:
    KernelTest();

    // Types line into the console and presses Enter; returns what it printed.
    std::vector<std::string> Submit(const std::string& line);
    // What was printed since the last call (or since start-up).
    std::vector<std::string> TakePrinted();

    ScriptedKeyboard keyboard;
    platform::SettableTickCount clock;
    FakeHostGame hostGame;
    KernelPlatform platform{keyboard, clock, hostGame};
    Kernel kernel{platform};
    uint32_t printedUpTo = 0;
};

// The file name of a test plugin, as loadmodule takes it from the tests' directory.
std::string PluginFile(const std::string& name);

#endif
