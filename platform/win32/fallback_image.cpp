/*
 * Finds the raw-data resource numbered kFallbackImageResource in the module that contains this
 * function. Returns its bytes and size, or a null, zero-length view when any lookup step fails.
 */
#include "platform/fallback_image.h"

#include <windows.h>

namespace platform {

ByteView FallbackImage() {
    // The module that holds this code: the kernel's DLL, or a test program.
    HMODULE module = nullptr;
    // The reference count is left unchanged, so no FreeLibrary is owed for this handle.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&FallbackImage), &module))
        return {nullptr, 0};
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(kFallbackImageResource), RT_RCDATA);
    HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) return {nullptr, 0};
    return {static_cast<const uint8_t*>(bytes), SizeofResource(module, resource)};
}

}  // namespace platform
