/*
 * Tests device_hooks over FakeRuntime, whose Present code is patched at install. The first Present
 * puts the code back, swaps the table's Present and Reset entries for hooks, and reaches the
 * runtime without the client. Later Presents call the client first and pass the runtime's result
 * through. Reset calls the client before the runtime's Reset and puts back a Present entry that
 * something else overwrote. Unhooking from inside the client returns the game's own entries. An
 * i386 check covers registers and stack across the hooked calls, and the relative jump encoding is
 * checked on its own.
 */
#include "kernel/host/device_hooks.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/jump_code.h"
#include "tests/support/fake_runtime.h"

namespace {

// Counts the frames and resets it is told of, and can unhook on a frame, as
// the kernel does when it fails.
class RecordingClient final : public IDeviceHookClient {
public:
    bool OnPresent(void* device) override {
        ++presents;
        lastDevice = device;
        // Records whether Present's code was already restored at the moment the client ran.
        codeWasOriginal = FakeRuntime::CodeIsOriginal();
        if (!unhookNext) return true;
        // Unhooks from inside the callback and returns false, as the kernel does when it fails.
        device_hooks::Unhook();
        return false;
    }
    void OnReset(void* device) override {
        ++resets;
        lastDevice = device;
        // resetCalls.count is still 0 here if the client runs before the runtime's Reset.
        resetsBeforeOwnReset = resetCalls.count;
    }

    int presents = 0, resets = 0, resetsBeforeOwnReset = -1;
    void* lastDevice = nullptr;
    bool codeWasOriginal = false;
    bool unhookNext = false;
};

class DeviceHooks : public ::testing::Test {
protected:
    // A failed install ends the test in SetUp, before any of its calls run.
    void SetUp() override { ASSERT_TRUE(device_hooks::Install(FakeRuntime::PresentCode(), client)); }

    // Distinct arguments, to see them arrive unchanged.
    int32_t Present() { return runtime.Present(&marks[0], &marks[1], &marks[2], &marks[3]); }
    void ExpectPresentedWithTheGamesArguments() {
        EXPECT_EQ(runtime.Device(), presentCalls.device);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(&marks[i], presentCalls.arguments[i]) << "argument " << i + 1;
    }

    FakeRuntime runtime;
    RecordingClient client;
    // The first four marks go to Present and the fifth goes to Reset.
    int marks[5] = {};
};

TEST_F(DeviceHooks, TheFirstPresentMovesTheHooksIntoTheTableAndTakesTheJumpOut) {
    // Before any frame, Present begins with the 0xE9 relative jump written by Install.
    EXPECT_EQ(0xE9, FakeRuntime::PresentCode()[0]);
    EXPECT_FALSE(FakeRuntime::CodeIsOriginal());

    EXPECT_EQ(FakeRuntime::kPresentResult, Present());
    EXPECT_EQ(1, presentCalls.count);
    ExpectPresentedWithTheGamesArguments();
    EXPECT_EQ(0, client.presents) << "the first frame is presented without the client";
    EXPECT_TRUE(FakeRuntime::CodeIsOriginal());
    EXPECT_NE(FakeRuntime::OwnPresent(), runtime.PresentEntry());
    EXPECT_NE(FakeRuntime::OwnReset(), runtime.ResetEntry());
}

TEST_F(DeviceHooks, EveryLaterPresentRunsTheClientFirstAndPassesTheResultThrough) {
    Present();
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_EQ(FakeRuntime::kPresentResult, Present());
        EXPECT_EQ(frame, client.presents);
        // The runtime's count also includes the first Present, so it runs one ahead of the
        // client's.
        EXPECT_EQ(frame + 1, presentCalls.count);
        EXPECT_EQ(runtime.Device(), client.lastDevice);
        EXPECT_TRUE(client.codeWasOriginal);
        ExpectPresentedWithTheGamesArguments();
    }
}

TEST_F(DeviceHooks, AResetReleasesFirstAndPutsBackAnOverwrittenPresentEntry) {
    Present();
    void* const presentHook = runtime.PresentEntry();
    // Simulates another hook overwriting the Present slot after the kernel's hook was placed
    // there.
    runtime.methods[kPresentSlot] = FakeRuntime::OwnPresent();  // something else hooks Present
    EXPECT_EQ(FakeRuntime::kResetResult, runtime.Reset(&marks[4]));
    EXPECT_EQ(1, client.resets);
    EXPECT_EQ(0, client.resetsBeforeOwnReset);
    EXPECT_EQ(1, resetCalls.count);
    EXPECT_EQ(runtime.Device(), resetCalls.device);
    EXPECT_EQ(&marks[4], resetCalls.arguments[0]);
    EXPECT_EQ(presentHook, runtime.PresentEntry());

    Present();
    // The restored entry makes the next Present reach the client again.
    EXPECT_EQ(1, client.presents);
}

TEST_F(DeviceHooks, AClientThatUnhooksLeavesTheGameItsOwnMethods) {
    Present();
    client.unhookNext = true;
    EXPECT_EQ(FakeRuntime::kPresentResult, Present());
    EXPECT_EQ(FakeRuntime::OwnPresent(), runtime.PresentEntry());
    EXPECT_EQ(FakeRuntime::OwnReset(), runtime.ResetEntry());

    client.unhookNext = false;
    Present();
    runtime.Reset(nullptr);
    // After the unhook, neither the later Present nor the Reset reaches the client, while all
    // three Presents still reach the runtime.
    EXPECT_EQ(1, client.presents);
    EXPECT_EQ(0, client.resets);
    EXPECT_EQ(3, presentCalls.count);
}

#if defined(__i386__) && !defined(_WIN32)

// Calls a Present through method with the callee-saved registers set to
// marks, as game code holding values in them would; writes whether ebx,
// esi, edi and ebp came back unchanged and the callee removed exactly its
// arguments (a mark left below them is on top again) to *kept, and returns
// the result.
extern "C" int32_t CallKeepingRegisters(void* method, void* device, const void* source, const void* destination,
                                         void* window, const void* dirtyRegion, int* kept);
// Offsets trace the stack: after four pushes, 20(%esp) is method and 44(%esp) is kept. Each
// following pushl 48(%esp) reads one argument lower, because every push moves esp by 4, so
// dirtyRegion, window, destination, source and device are pushed right to left. A standard-call
// callee pops those 20 bytes, leaving the 0x5AFE5AFE mark on top. eax is left alone after the
// call, so it returns the callee's result.
__asm__(R"(
    .text
    .globl CallKeepingRegisters
    .type CallKeepingRegisters, @function
CallKeepingRegisters:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 20(%esp), %eax
    pushl 44(%esp)
    pushl $0x5AFE5AFE
    pushl 48(%esp)
    pushl 48(%esp)
    pushl 48(%esp)
    pushl 48(%esp)
    pushl 48(%esp)
    movl $0x11111111, %ebx
    movl $0x22222222, %esi
    movl $0x33333333, %edi
    movl $0x44444444, %ebp
    call *%eax
    movl $0, %edx
    cmpl $0x5AFE5AFE, (%esp)
    jne 1f
    cmpl $0x11111111, %ebx
    jne 1f
    cmpl $0x22222222, %esi
    jne 1f
    cmpl $0x33333333, %edi
    jne 1f
    cmpl $0x44444444, %ebp
    jne 1f
    movl $1, %edx
1:  movl 4(%esp), %ecx
    movl %edx, (%ecx)
    addl $8, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

TEST_F(DeviceHooks, TheGamesStandardCallsKeepTheirRegistersAndStack) {
    // The first call takes the jump to the unhooked Present, and the next two run through the
    // hooks, so the client sees two.
    for (int call = 0; call < 3; ++call) {  // the first Present, then hooked ones
        int kept = 0;
        const int32_t result = CallKeepingRegisters(runtime.PresentEntry(), runtime.Device(), &marks[0], &marks[1],
                                                    &marks[2], &marks[3], &kept);
        EXPECT_EQ(FakeRuntime::kPresentResult, result);
        EXPECT_EQ(1, kept) << "call " << call;
        ExpectPresentedWithTheGamesArguments();
    }
    EXPECT_EQ(2, client.presents);
}

#endif

TEST(DeviceHookInstall, NothingIsPatchedWhereThereIsNoCode) {
    RecordingClient client;
    EXPECT_FALSE(device_hooks::Install(nullptr, client));
    EXPECT_FALSE(device_hooks::Install(reinterpret_cast<uint8_t*>(uintptr_t{16}), client));
}

TEST(JumpCode, ARelativeJumpReachesTwoGigabytesEitherWayAndNoFurther) {
    struct Case {
        uintptr_t at, target;
        bool reaches;
    };
    // The base lies high enough that moving 2^31 below it does not wrap a 64-bit address.
    const uintptr_t base = uintptr_t{1} << (sizeof(uintptr_t) > 4 ? 40 : 30);
    const uintptr_t max = 0x7FFFFFFF;
    // Displacements run from 0x7FFFFFFF down to -0x80000000. One byte beyond either end is out of
    // reach on 64 bits, but on 32 bits every address wraps modulo 2^32 and so stays reachable.
    const Case cases[] = {
        {base, base + 5 + max, true},
        {base, base + 5 - max - 1, true},
        {base, base, true},
        {base, base + 5 + max + 1, sizeof(uintptr_t) == 4},
        {base, base + 5 - max - 2, sizeof(uintptr_t) == 4},
    };
    for (const Case& c : cases) {
        uint8_t code[kRelativeJumpSize] = {};
        const bool reaches = EncodeRelativeJump(code, reinterpret_cast<void*>(c.at), reinterpret_cast<void*>(c.target));
        EXPECT_EQ(c.reaches, reaches) << std::hex << c.target - c.at;
        if (!reaches) continue;
        uint32_t displacement = 0;
        std::memcpy(&displacement, code + 1, 4);
        EXPECT_EQ(0xE9, code[0]);
        // The displacement counts from the end of the 5-byte instruction, not from its start.
        EXPECT_EQ(static_cast<uint32_t>(c.target - (c.at + 5)), displacement);
    }
}

}  // namespace
