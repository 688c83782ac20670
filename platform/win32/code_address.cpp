/*
 * Tells whether an address lies in committed memory whose protection allows execution; null,
 * unqueryable, guard and no-access pages all answer false.
 */
#include "platform/code_address.h"

#include <windows.h>

namespace platform {

bool IsCodeAddress(const void* address) {
    if (address == nullptr) return false;
    MEMORY_BASIC_INFORMATION region;
    if (VirtualQuery(address, &region, sizeof region) != sizeof region) return false;
    if (region.State != MEM_COMMIT) return false;
    // Guard and no-access pages are refused even when an execute bit is also set.
    if (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) return false;
    const DWORD executable = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    return (region.Protect & executable) != 0;
}

}  // namespace platform
