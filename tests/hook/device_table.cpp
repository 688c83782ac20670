/*
 * Reads and writes a device's method table in place. The constructor records the Reset and Present
 * entries and Present's first five code bytes as the device's own. Now reads the same three values
 * again, and Overwrite replaces one entry by lifting the page's protection for the write.
 */
#include "tests/hook/device_table.h"

#include <cstring>

namespace {

CodeBytes CodeAt(const void* address) {
    CodeBytes code;
    std::memcpy(code.data(), address, code.size());
    return code;
}

}  // namespace

DeviceTable::DeviceTable(IDirect3DDevice8* device)
    : methods(*reinterpret_cast<void***>(device)),
      own{methods[QUORVEL_RESET_SLOT], methods[QUORVEL_PRESENT_SLOT], CodeAt(methods[QUORVEL_PRESENT_SLOT])} {}

DeviceState DeviceTable::Now() const {
    // Code is read at the device's own Present rather than the current entry, so a jump patched
    // there shows even while entry 15 is unchanged.
    return DeviceState{methods[QUORVEL_RESET_SLOT], methods[QUORVEL_PRESENT_SLOT], CodeAt(own.present)};
}

bool DeviceTable::Overwrite(size_t slot, void* method, void** replaced) {
    DWORD protection = 0;
    // If the protection cannot be lifted, nothing is written; afterwards the old protection is put
    // back and that result is ignored.
    if (!VirtualProtect(&methods[slot], sizeof(void*), PAGE_READWRITE, &protection)) return false;
    if (replaced != nullptr) *replaced = methods[slot];
    methods[slot] = method;
    VirtualProtect(&methods[slot], sizeof(void*), protection, &protection);
    return true;
}

bool InModule(const void* address, HMODULE module) {
    HMODULE owner = nullptr;
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<const char*>(address), &owner) &&
           owner == module;
}
