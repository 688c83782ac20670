#include "kernel/service/device_hooks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/code_patch.h"
#include "platform/jump_code.h"
#include "tests/support/fake_runtime.h"
#include "tests/support/qemu_user.h"
#include "tests/support/read_only_memory.h"

namespace {

// Counts the frames and resets it is told of, and can unhook on a frame, as
// the kernel does when it fails, or throw from one.
class RecordingClient final : public IDeviceHookClient {
public:
    bool OnPresent(void* device) override {
        ++presents;
        lastDevice = device;
        codeWasOriginal = FakeRuntime::CodeIsOriginal();
        if (throwNext) throw std::runtime_error("broken");
        if (!unhookNext) return true;
        device_hooks::Unhook(*this);
        return false;
    }
    void OnReset(void* device) override {
        ++resets;
        lastDevice = device;
        resetsBeforeOwnReset = resetCalls.count;
        if (throwNext) throw 7;
    }
    void OnHookFailed() override { ++hookFailures; }

    int presents = 0, resets = 0, resetsBeforeOwnReset = -1, hookFailures = 0;
    void* lastDevice = nullptr;
    bool codeWasOriginal = false;
    bool unhookNext = false, throwNext = false;
};

class DeviceHooks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(device_hooks::InstallResult::kInstalled,
                  device_hooks::Install(FakeRuntime::ModuleBase(), FakeRuntime::PresentCode(), client));
    }
    void TearDown() override { device_hooks::Unhook(client); }

    // Distinct arguments, to see them arrive unchanged.
    int32_t Present() { return runtime.Present(&marks[0], &marks[1], &marks[2], &marks[3]); }
    void ExpectPresentedWithTheGamesArguments() {
        EXPECT_EQ(runtime.Device(), presentCalls.device);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(&marks[i], presentCalls.arguments[i]) << "argument " << i + 1;
    }

    FakeRuntime runtime;
    RecordingClient client;
    int marks[5] = {};
};

TEST_F(DeviceHooks, TheFirstPresentMovesTheHooksIntoTheTableAndTakesTheJumpOut) {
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
        EXPECT_EQ(frame + 1, presentCalls.count);
        EXPECT_EQ(runtime.Device(), client.lastDevice);
        EXPECT_TRUE(client.codeWasOriginal);
        ExpectPresentedWithTheGamesArguments();
    }
}

TEST_F(DeviceHooks, AResetReleasesFirstAndPutsTheHookBackWhereTheOwnPresentCameBack) {
    Present();
    void* const presentHook = runtime.PresentEntry();
    runtime.methods[kPresentSlot] = FakeRuntime::OwnPresent();  // the runtime puts its own back
    EXPECT_EQ(FakeRuntime::kResetResult, runtime.Reset(&marks[4]));
    EXPECT_EQ(1, client.resets);
    EXPECT_EQ(0, client.resetsBeforeOwnReset);
    EXPECT_EQ(1, resetCalls.count);
    EXPECT_EQ(runtime.Device(), resetCalls.device);
    EXPECT_EQ(&marks[4], resetCalls.arguments[0]);
    EXPECT_EQ(presentHook, runtime.PresentEntry());

    Present();
    EXPECT_EQ(1, client.presents);
}

// A client that unhooks on a call, or throws from one (nothing may unwind
// into the game's frames), is out: the game's call goes on to the device's
// own method, which the table holds from then on.
TEST_F(DeviceHooks, AClientThatUnhooksOrThrowsLeavesTheGameItsOwnMethods) {
    struct Case {
        const char* what;
        bool RecordingClient::*leaves;
        bool onReset;
    };
    const Case cases[] = {
        {"unhooks on a frame", &RecordingClient::unhookNext, false},
        {"throws on a frame", &RecordingClient::throwNext, false},
        {"throws on a reset", &RecordingClient::throwNext, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        client = RecordingClient{};
        SetUp();
        Present();
        client.*c.leaves = true;
        const int presentsBefore = presentCalls.count;
        if (c.onReset)
            EXPECT_EQ(FakeRuntime::kResetResult, runtime.Reset(nullptr));
        else
            EXPECT_EQ(FakeRuntime::kPresentResult, Present());
        EXPECT_EQ(FakeRuntime::OwnPresent(), runtime.PresentEntry());
        EXPECT_EQ(FakeRuntime::OwnReset(), runtime.ResetEntry());

        client.*c.leaves = false;
        Present();
        runtime.Reset(nullptr);
        EXPECT_EQ(c.onReset ? 0 : 1, client.presents);
        EXPECT_EQ(c.onReset ? 1 : 0, client.resets);
        EXPECT_EQ(presentsBefore + (c.onReset ? 1 : 2), presentCalls.count);
    }
}

// Two threads whose first frames come at once: the one that meets the jump
// second must not take the hook it finds in the table for the runtime's own
// Present, or Present calls itself until the stack runs out.
TEST_F(DeviceHooks, TwoFirstPresentsAtOnceArePresentedOnceEach) {
    if (UnderQemuUser()) GTEST_SKIP() << kQemuUserCrossedHolds;
    for (int round = 0; round < 300; ++round) {
        TearDown();
        client = RecordingClient{};
        SetUp();
        std::atomic<int> ready{0};
        int32_t results[2] = {};
        const auto present = [&](int thread) {
            ++ready;
            while (ready.load() < 2) {
            }
            // Through the code itself, as a thread that read the table
            // before the hooks went in calls it.
            results[thread] = reinterpret_cast<PresentMethod>(FakeRuntime::PresentCode())(runtime.Device(), nullptr,
                                                                                      nullptr, nullptr, nullptr);
        };
        std::thread other(present, 1);
        present(0);
        other.join();
        ASSERT_EQ(FakeRuntime::kPresentResult, results[0]) << "round " << round;
        ASSERT_EQ(FakeRuntime::kPresentResult, results[1]) << "round " << round;
        ASSERT_TRUE(FakeRuntime::CodeIsOriginal());
        ASSERT_LE(client.presents, 1);
    }
}

// Another program's hook in the table's Present entry, as overlays make:
// it calls on to what stood there when it hooked, and hooks again after
// every call, taking whatever it finds then as the one to call on.
namespace rehooking_overlay {

void** table = nullptr;
PresentMethod next = nullptr;
int calls = 0;

int32_t QUORVEL_DEVICE_METHOD Present(void* device, const void* source, const void* destination, void* window,
                                      const void* dirtyRegion) {
    ++calls;
    const int32_t result = next(device, source, destination, window, dirtyRegion);
    if (table[kPresentSlot] != reinterpret_cast<void*>(&Present)) {
        next = reinterpret_cast<PresentMethod>(table[kPresentSlot]);
        table[kPresentSlot] = reinterpret_cast<void*>(&Present);
    }
    return result;
}

void HookInto(void** methods) {
    table = methods;
    next = reinterpret_cast<PresentMethod>(methods[kPresentSlot]);
    methods[kPresentSlot] = reinterpret_cast<void*>(&Present);
    calls = 0;
}

}  // namespace rehooking_overlay

TEST_F(DeviceHooks, AnOverlayHookedBeforeTheFirstPresentCannotMakePresentCallItself) {
    rehooking_overlay::HookInto(runtime.methods);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(FakeRuntime::kPresentResult, Present());
    EXPECT_EQ(3, presentCalls.count);
    EXPECT_EQ(2, client.presents);
}

// The kernel steps aside for a hook made after its own instead of writing
// its own back after every call: both then run once a frame.
TEST_F(DeviceHooks, AnOverlayHookedLaterStaysInTheTableAndCallsOnThroughTheKernel) {
    Present();
    rehooking_overlay::HookInto(runtime.methods);
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_EQ(FakeRuntime::kPresentResult, Present());
        EXPECT_EQ(frame, rehooking_overlay::calls);
        EXPECT_EQ(frame, client.presents);
        EXPECT_EQ(reinterpret_cast<void*>(&rehooking_overlay::Present), runtime.PresentEntry());
    }
    EXPECT_EQ(4, presentCalls.count);
}

#if defined(__i386__) && !defined(_WIN32)

// Calls a Present through method with the callee-saved registers set to
// marks, as game code holding values in them would; writes whether ebx,
// esi, edi and ebp came back unchanged and the callee removed exactly its
// arguments (a mark left below them is on top again) to *kept, and returns
// the result.
extern "C" int32_t CallKeepingRegisters(void* method, void* device, const void* source, const void* destination,
                                         void* window, const void* dirtyRegion, int* kept);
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

const uint8_t kNotCode[8] = {1, 2, 3, 4, 5, 6, 7, 8};

// A wrong offset must not become a jump written into data or the void.
TEST(DeviceHookInstall, NothingIsPatchedButExecutableCodeOfTheRuntimesImage) {
    struct Case {
        const char* what;
        const void* module;
        const uint8_t* at;
        bool readable;
    };
    const std::vector<uint8_t> heap(8, 0x90);
    const Case cases[] = {
        {"null", FakeRuntime::ModuleBase(), nullptr, false},
        {"unmapped", FakeRuntime::ModuleBase(), reinterpret_cast<const uint8_t*>(uintptr_t{16}), false},
        {"constant data of the image", FakeRuntime::ModuleBase(), kNotCode, true},
        {"the heap", FakeRuntime::ModuleBase(), heap.data(), true},
        {"code, but not of the module named", FakeRuntime::PresentCode(), FakeRuntime::PresentCode(), true},
        {"code, and no module named", nullptr, FakeRuntime::PresentCode(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingClient client;
        const auto bytes = [&c] { return std::vector<uint8_t>(c.at, c.at + kRelativeJumpSize); };
        const std::vector<uint8_t> before = c.readable ? bytes() : std::vector<uint8_t>{};
        EXPECT_EQ(device_hooks::InstallResult::kNotHooked,
                  device_hooks::Install(c.module, const_cast<uint8_t*>(c.at), client));
        if (c.readable) {
            EXPECT_EQ(before, bytes());
        }
    }
}

// A second jump would save the first as Present's own code: the first
// Present would then call itself for ever.
TEST_F(DeviceHooks, ASecondInstallIsRefusedAndTheFirstClientGoesOn) {
    RecordingClient second;
    const std::vector<uint8_t> jump(FakeRuntime::PresentCode(), FakeRuntime::PresentCode() + kRelativeJumpSize);
    EXPECT_EQ(device_hooks::InstallResult::kAlreadyHooked,
              device_hooks::Install(FakeRuntime::ModuleBase(), FakeRuntime::PresentCode(), second));
    EXPECT_EQ(jump, std::vector<uint8_t>(FakeRuntime::PresentCode(), FakeRuntime::PresentCode() + kRelativeJumpSize));
    Present();
    EXPECT_EQ(device_hooks::InstallResult::kAlreadyHooked,
              device_hooks::Install(FakeRuntime::ModuleBase(), FakeRuntime::PresentCode(), second));
    EXPECT_EQ(FakeRuntime::kPresentResult, Present());
    EXPECT_EQ(2, presentCalls.count);
    EXPECT_EQ(1, client.presents);
    EXPECT_EQ(0, second.presents);
    EXPECT_TRUE(FakeRuntime::CodeIsOriginal());
}

// What another copy of the kernel left there, seen from this one: the code
// already jumps into the kernel.
TEST(DeviceHookInstall, ASiteThatJumpsIntoTheKernelAlreadyIsLeftAlone) {
    FakeRuntime runtime;
    uint8_t* code = FakeRuntime::PresentCode();
    const std::vector<uint8_t> original(code, code + kRelativeJumpSize);
    uint8_t jump[kRelativeJumpSize];
    ASSERT_TRUE(EncodeRelativeJump(jump, code, FakeRuntime::OwnReset()));
    ASSERT_TRUE(platform::WriteCode(code, jump, sizeof jump));
    RecordingClient client;
    EXPECT_EQ(device_hooks::InstallResult::kAlreadyHooked, device_hooks::Install(FakeRuntime::ModuleBase(), code, client));
    EXPECT_EQ(std::vector<uint8_t>(jump, jump + kRelativeJumpSize), std::vector<uint8_t>(code, code + kRelativeJumpSize));
    ASSERT_TRUE(platform::WriteCode(code, original.data(), original.size()));
}

// However far the hooks got, once the client has unhooked (the kernel is
// torn down) no call reaches it, and a hook's address that other code kept
// leads to the device's own method.
TEST_F(DeviceHooks, AfterUnhookingNoCallReachesTheClientWhereverTheHooksWere) {
    for (const bool presentedFirst : {false, true}) {
        SCOPED_TRACE(presentedFirst ? "after the first Present" : "before the first Present");
        TearDown();
        SetUp();
        if (presentedFirst) Present();
        const auto keptPresent = reinterpret_cast<PresentMethod>(runtime.PresentEntry());
        const auto keptReset = reinterpret_cast<ResetMethod>(runtime.ResetEntry());
        const int presentsBefore = presentCalls.count;
        device_hooks::Unhook(client);
        EXPECT_TRUE(FakeRuntime::CodeIsOriginal());
        EXPECT_EQ(FakeRuntime::OwnPresent(), runtime.PresentEntry());
        EXPECT_EQ(FakeRuntime::OwnReset(), runtime.ResetEntry());
        EXPECT_EQ(FakeRuntime::kPresentResult, Present());
        EXPECT_EQ(FakeRuntime::kPresentResult, keptPresent(runtime.Device(), nullptr, nullptr, nullptr, nullptr));
        EXPECT_EQ(FakeRuntime::kResetResult, keptReset(runtime.Device(), nullptr));
        EXPECT_EQ(presentsBefore + 2, presentCalls.count);
        EXPECT_EQ(0, client.presents);
        EXPECT_EQ(0, client.resets);
        EXPECT_EQ(FakeRuntime::OwnPresent(), runtime.PresentEntry());
    }
}

TEST_F(DeviceHooks, ATableThatCannotBeMadeWritableTakesTheJumpOutAndTellsTheClient) {
    const ReadOnlyMemory table(runtime.methods, sizeof runtime.methods);
    ASSERT_NE(nullptr, table.Data());
    runtime.object = static_cast<void**>(table.Data());
    EXPECT_EQ(FakeRuntime::kPresentResult, Present());
    EXPECT_EQ(1, client.hookFailures);
    EXPECT_TRUE(FakeRuntime::CodeIsOriginal());
    EXPECT_EQ(FakeRuntime::OwnPresent(), runtime.object[kPresentSlot]);
    EXPECT_EQ(FakeRuntime::kPresentResult, Present());
    EXPECT_EQ(0, client.presents);
    EXPECT_EQ(2, presentCalls.count);
}

TEST(JumpCode, ARelativeJumpReachesTwoGigabytesEitherWayAndNoFurther) {
    struct Case {
        uintptr_t at, target;
        bool reaches;
    };
    const uintptr_t base = uintptr_t{1} << (sizeof(uintptr_t) > 4 ? 40 : 30);
    const uintptr_t max = 0x7FFFFFFF;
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
        EXPECT_EQ(static_cast<uint32_t>(c.target - (c.at + 5)), displacement);
    }
}

// How one kernel tells another's jump: a relative jump's target, on through
// the absolute jump of a thunk on x86-64.
TEST(JumpCode, AJumpIsReadBackToWhereItLeads) {
    uint8_t code[kRelativeJumpSize + kAbsoluteJumpSize] = {};
    const int target = 0;
    ASSERT_TRUE(EncodeRelativeJump(code, code, code + kRelativeJumpSize));
    EXPECT_EQ(code + kRelativeJumpSize, JumpDestination(code));
    EncodeAbsoluteJump(code + kRelativeJumpSize, &target);
    EXPECT_EQ(sizeof(uintptr_t) > 4 ? static_cast<const void*>(&target) : code + kRelativeJumpSize,
              JumpDestination(code));
    code[0] = 0x90;
    EXPECT_EQ(nullptr, JumpDestination(code));
}

}  // namespace
