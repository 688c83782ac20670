/*
 * Checks that whatever commands, completers and frame routines throw is caught and reported on the
 * console instead of escaping. One fixture registers kCommands through RegisterCommands and calls
 * the wrapped handlers held by a stub accessor. It also drives GuardedFrame. The last test
 * exercises the SDK's Guarded, GuardedCompletion and Guard, reporting to a target set with
 * SetGuardReport. The counters are globals because the wrapped functions are plain function
 * pointers, and the fixture resets them for each test.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "plugin/guarded.h"
#include "tests/plugin/stub_accessor.h"
#include "tests/support/fake_console.h"

namespace {

using Lines = std::vector<std::string>;

int ran = 0;
int frames = 0;

void QUORVEL_CDECL Runs() { ++ran; }
void QUORVEL_CDECL ThrowsError() { throw std::runtime_error("broken"); }
void QUORVEL_CDECL ThrowsAnything() { throw 7; }
void QUORVEL_CDECL RunsOutOfMemory() { throw std::bad_alloc(); }
void QUORVEL_CDECL CompletesBadly(int32_t) { throw std::length_error("too long"); }
void QUORVEL_CDECL FailsOnSecondFrame() {
    if (++frames == 2) throw std::runtime_error("second frame");
}

// Only "broken" has a completer, so its throwing completion can be checked on its own.
constexpr parlow::Command kCommands[] = {
    {"fine", &Runs, "Runs", nullptr},
    {"broken", &ThrowsError, nullptr, &CompletesBadly},
    {"odd", &ThrowsAnything, nullptr, nullptr},
    {"hungry", &RunsOutOfMemory, nullptr, nullptr},
};

// The plugin's own guards, run in this program's copy of the plugin's code:
// nothing thrown may get past them, on any build.
class PluginGuards : public ::testing::Test {
protected:
    PluginGuards() {
        ran = 0;
        frames = 0;
        parlow::plugin.commands = &commands;
        parlow::plugin.console = &console;
    }
    ~PluginGuards() override { parlow::plugin = parlow::PluginState{}; }

    StubAccessor commands;
    FakeConsole console;
};

TEST_F(PluginGuards, WhatACommandThrowsIsReportedAndGoesNoFurther) {
    parlow::RegisterCommands<kCommands>();
    ASSERT_EQ(std::size(kCommands), commands.commands.size());
    const Lines expected[] = {
        {},
        {"Plugin Parlow failed in command broken!"},
        {"Plugin Parlow failed in command odd!"},
        {"Plugin Parlow failed in command hungry!"},
    };
    for (size_t i = 0; i < std::size(kCommands); ++i) {
        const StubAccessor::Registered& registered = commands.commands[i];
        EXPECT_EQ(kCommands[i].name, registered.name);
        // Only the presence of a completer is compared, since registration wraps it.
        EXPECT_EQ(kCommands[i].completer == nullptr, registered.completer == nullptr) << registered.name;
        console.lines.clear();
        registered.handler();
        EXPECT_EQ(expected[i], console.lines) << registered.name;
    }
    EXPECT_EQ(1, ran);

    console.lines.clear();
    // The wrapped completer reports under the command's name rather than letting the length_error
    // escape.
    commands.commands[1].completer(1);
    EXPECT_EQ(Lines{"Plugin Parlow failed in completion of broken!"}, console.lines);
}

TEST_F(PluginGuards, AFrameRoutineThatThrowsIsReportedOnceAndRunsNoMore) {
    // The routine throws on its second call and is never called again, so four frames leave frames
    // at 2 and one report.
    for (int frame = 0; frame < 4; ++frame) parlow::GuardedFrame<&FailsOnSecondFrame>();
    EXPECT_EQ(2, frames);
    EXPECT_EQ(Lines{"Plugin Parlow failed in frame callback!"}, console.lines);

    // A fresh PluginState runs the routine again; its third call does not throw.
    parlow::plugin = parlow::PluginState{};  // a new load
    parlow::plugin.console = &console;
    parlow::GuardedFrame<&FailsOnSecondFrame>();
    EXPECT_EQ(3, frames);
}

}  // namespace

namespace {

void QUORVEL_CDECL ThrowsForAnother() { throw std::runtime_error("another plugin's bug"); }
void QUORVEL_CDECL CompletesForAnother(int32_t index) { ran += index; }

// The SDK's guard, as another plugin's author uses it.
TEST(SdkGuard, TellsWhatAWrappedFunctionThrewAndPassesArgumentsOn) {
    FakeConsole console;
    // Without a report target the exception is still swallowed, but nothing is printed.
    quorvel::Guarded<&ThrowsForAnother>();  // no console yet: caught, told nowhere
    quorvel::SetGuardReport(&console, "myplugin");
    quorvel::Guarded<&ThrowsForAnother>();
    EXPECT_EQ(Lines{"Plugin myplugin failed in handler!"}, console.lines);
    const int before = ran;
    // The argument reaches the wrapped function unchanged.
    quorvel::GuardedCompletion<&CompletesForAnother>(3);
    EXPECT_EQ(before + 3, ran);
    // Guard returns true when its function returns and false when it throws, reporting with both
    // names.
    EXPECT_TRUE(quorvel::Guard("change of", "myvar", [] {}));
    EXPECT_FALSE(quorvel::Guard("change of", "myvar", [] { throw 1; }));
    const Lines told{"Plugin myplugin failed in handler!", "Plugin myplugin failed in change of myvar!"};
    EXPECT_EQ(told, console.lines);
    // Clears the report target so later tests start without one.
    quorvel::SetGuardReport(nullptr, nullptr);
}

}  // namespace
