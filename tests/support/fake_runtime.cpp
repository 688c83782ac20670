/*
 * Gives the hook tests a device whose method table holds two compiled functions that record their
 * calls in the global presentCalls and resetCalls and return fixed results. Each FakeRuntime fills
 * its table and clears both records. The first one in the process also saves the opening bytes of
 * the fake Present's code, which CodeIsOriginal later compares against. Calls go through whatever
 * the table holds at that moment, so a hook swapped into the table, or a jump written into the
 * code, is what runs.
 */
#include "tests/support/fake_runtime.h"

#include "platform/module_image.h"

RuntimeCall presentCalls;
RuntimeCall resetCalls;

namespace {

uint8_t codeAtStart[kRelativeJumpSize];
bool codeCaptured = false;

// noinline and called only through the table: the code stays where the
// jump is written.
__attribute__((noinline)) int32_t QUORVEL_DEVICE_METHOD RuntimePresent(void* device, const void* source,
                                                                     const void* destination, void* window,
                                                                     const void* dirtyRegion) {
    presentCalls.count++;
    presentCalls.device = device;
    const void* arguments[4] = {source, destination, window, dirtyRegion};
    std::memcpy(presentCalls.arguments, arguments, sizeof arguments);
    return FakeRuntime::kPresentResult;
}

__attribute__((noinline)) int32_t QUORVEL_DEVICE_METHOD RuntimeReset(void* device, void* presentParameters) {
    resetCalls.count++;
    resetCalls.device = device;
    resetCalls.arguments[0] = presentParameters;
    return FakeRuntime::kResetResult;
}

}  // namespace

FakeRuntime::FakeRuntime() {
    methods[kResetSlot] = OwnReset();
    methods[kPresentSlot] = OwnPresent();
    presentCalls = RuntimeCall{};
    resetCalls = RuntimeCall{};
    // Saved only once per process, so later fixtures compare against the bytes from before any
    // test wrote a jump, not against code an earlier test left changed.
    if (!codeCaptured) std::memcpy(codeAtStart, PresentCode(), sizeof codeAtStart);
    codeCaptured = true;
}

int32_t FakeRuntime::Present(const void* source, const void* destination, void* window, const void* dirtyRegion) {
    // volatile: the call must go through whatever the table holds now.
    const volatile PresentMethod entry = reinterpret_cast<PresentMethod>(object[kPresentSlot]);
    return entry(Device(), source, destination, window, dirtyRegion);
}

int32_t FakeRuntime::PresentWith(void* device) {
    // device points at an object whose first word is its table pointer, so this reaches the table
    // the given device itself uses.
    const volatile PresentMethod entry = reinterpret_cast<PresentMethod>((*static_cast<void***>(device))[kPresentSlot]);
    return entry(device, nullptr, nullptr, nullptr, nullptr);
}

int32_t FakeRuntime::Reset(void* presentParameters) {
    const volatile ResetMethod entry = reinterpret_cast<ResetMethod>(object[kResetSlot]);
    return entry(Device(), presentParameters);
}

uint8_t* FakeRuntime::PresentCode() { return reinterpret_cast<uint8_t*>(&RuntimePresent); }
const void* FakeRuntime::ModuleBase() { return platform::ModuleBaseOf(PresentCode()); }
void* FakeRuntime::OwnReset() { return reinterpret_cast<void*>(&RuntimeReset); }
void* FakeRuntime::OwnPresent() { return reinterpret_cast<void*>(&RuntimePresent); }
bool FakeRuntime::CodeIsOriginal() { return std::memcmp(PresentCode(), codeAtStart, sizeof codeAtStart) == 0; }
