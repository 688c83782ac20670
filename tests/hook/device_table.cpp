#include "tests/hook/device_table.h"

#include <cstring>

namespace {

// In the order of the interface's methods.
constexpr size_t kResetEntry = 14;
constexpr size_t kPresentEntry = 15;

CodeBytes CodeAt(const void* address) {
    CodeBytes code;
    std::memcpy(code.data(), address, code.size());
    return code;
}

}  // namespace

DeviceTable::DeviceTable(IDirect3DDevice8* device)
    : methods(*reinterpret_cast<void***>(device)),
      own{methods[kResetEntry], methods[kPresentEntry], CodeAt(methods[kPresentEntry])} {}

DeviceState DeviceTable::Now() const {
    return DeviceState{methods[kResetEntry], methods[kPresentEntry], CodeAt(own.present)};
}

bool DeviceTable::OverwritePresent(void* present) {
    DWORD protection = 0;
    if (!VirtualProtect(&methods[kPresentEntry], sizeof(void*), PAGE_READWRITE, &protection)) return false;
    methods[kPresentEntry] = present;
    VirtualProtect(&methods[kPresentEntry], sizeof(void*), protection, &protection);
    return true;
}

bool InModule(const void* address, HMODULE module) {
    HMODULE owner = nullptr;
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<const char*>(address), &owner) &&
           owner == module;
}
