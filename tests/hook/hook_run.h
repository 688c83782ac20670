// What each mode of the hook host checks once the kernel is loaded, and
// what the checks share.
#ifndef QUORVEL_TESTS_HOOK_HOOK_RUN_H
#define QUORVEL_TESTS_HOOK_HOOK_RUN_H

#include <windows.h>

#include <string>

#include "tests/hook/check_list.h"
#include "tests/hook/device_table.h"
#include "tests/support/win32_test_device.h"

// Bounded waits for the error box: its thread shows it within a second
// when it comes at all.
constexpr DWORD kErrorBoxWaitMs = 10000;
constexpr DWORD kNoErrorBoxWaitMs = 2000;

struct HookRun {
    Win32TestDevice& screen;
    DeviceTable& table;
    HMODULE kernel;
    CheckList& checks;
};

// Presents a frame through the device's method table and expects S_OK.
void ExpectPresented(HookRun& run, const std::string& which);
// Expects this process to show no error box within a short wait.
void ExpectNoErrorBox(HookRun& run);
// Expects one error box that tells message, and closes it.
void ExpectErrorBox(HookRun& run, const std::string& message);
// The offset of the device's own Present from the base of d3d8.dll.
uint32_t PresentOffset(const DeviceTable& table);

// The world is laid out and the record names this process: the kernel hooks
// the device and starts. runtimeReset is what a Reset returned before
// the kernel was loaded.
void CheckHooked(HookRun& run, HRESULT runtimeReset);
// No game is found: the kernel patches nothing and shows its box.
void CheckNoWorld(HookRun& run);
// The record names another process: the kernel does nothing here.
void CheckInert(HookRun& run);
// A fault in the kernel's own work of a frame retires it: the game's frames
// go on with the device's own methods.
void CheckCrashed(HookRun& run);
// The record's offset leads to d3d8.dll's headers, not its code: the kernel
// writes nothing there and shows its box.
void CheckNotCode(HookRun& run, const CodeBytes& headersBefore);

#endif
