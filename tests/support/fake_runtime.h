// A Direct3D 8 runtime as the hooks meet it: a device whose method table
// holds a real Present and Reset, compiled functions with the device
// methods' convention, so the jump is written into real code. They record
// what they were called with and return results the test chooses.
#ifndef QUORVEL_TESTS_FAKE_RUNTIME_H
#define QUORVEL_TESTS_FAKE_RUNTIME_H

#include <cstdint>
#include <cstring>

#include "kernel/service/device_hooks.h"
#include "platform/jump_code.h"

struct RuntimeCall {
    int count = 0;
    void* device = nullptr;
    const void* arguments[4] = {};
};

struct FakeRuntime {
    static constexpr int32_t kPresentResult = 0x0BADF00D;
    static constexpr int32_t kResetResult = -0x7789F794;  // D3DERR_DEVICELOST

    FakeRuntime();

    // The device as the game holds it: a pointer to its method table.
    void* Device() { return &object; }
    // Another device of the same runtime, as a game that makes a new one
    // gets: its object points to the same method table.
    void* OtherDevice() { return &otherObject; }
    // The game's calls, through the table.
    int32_t Present(const void* source, const void* destination, void* window, const void* dirtyRegion);
    int32_t PresentWith(void* device);
    int32_t Reset(void* presentParameters);

    static uint8_t* PresentCode();
    // The base of the module whose code the fake Present is: the program's.
    static const void* ModuleBase();
    void* ResetEntry() const { return methods[kResetSlot]; }
    void* PresentEntry() const { return methods[kPresentSlot]; }
    static void* OwnReset();
    static void* OwnPresent();
    // Whether the first bytes of Present's code are as they were before any
    // jump was written.
    static bool CodeIsOriginal();

    void* methods[16] = {};
    void** object = methods;
    void** otherObject = methods;
};

// What the fake Present and Reset were last called with.
extern RuntimeCall presentCalls;
extern RuntimeCall resetCalls;

#endif
