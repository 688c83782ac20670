/*
 * Finds the module holding this code by an address inside it, leaving its reference count
 * unchanged.
 */
#include "tools/loader/loader_module.h"

HMODULE LoaderModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const char*>(&LoaderModule), &module);
    return module;
}
