// What the hook changes on a Direct3D 8 device: entries 14 (Reset) and 15
// (Present) of its method table, and the first code bytes of its Present,
// where the kernel's jump goes.
#ifndef QUORVEL_TESTS_HOOK_DEVICE_TABLE_H
#define QUORVEL_TESTS_HOOK_DEVICE_TABLE_H

#include <windows.h>
#include <d3d8.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "quorvel/loader.h"

// As many bytes as a relative jump takes.
using CodeBytes = std::array<uint8_t, 5>;

struct DeviceState {
    void* reset;
    void* present;
    CodeBytes presentCode;  // at the device's own Present
};

class DeviceTable {
public:
    // Takes the device's entries as they are now as its own.
    explicit DeviceTable(IDirect3DDevice8* device);

    const DeviceState& Own() const { return own; }
    DeviceState Now() const;
    // Writes the Present entry as other code in the game might, through
    // the page's protection.
    bool OverwritePresent(void* present) { return Overwrite(QUORVEL_PRESENT_SLOT, present); }
    // The same for any entry; the entry it replaced in replaced.
    bool Overwrite(size_t slot, void* method, void** replaced = nullptr);

private:
    void** methods;
    DeviceState own;
};

// Whether address lies inside module.
bool InModule(const void* address, HMODULE module);

#endif
