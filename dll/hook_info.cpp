#include "dll/hook_info.h"

#include <type_traits>

// The compiler marks a section of initialised data; the record must be
// shared and zero-filled, without bytes in the file. So it is laid out here
// as uninitialised data, and the build marks the section shared after
// linking (the assembler cannot say both at once).
#define QUORVEL_STRING(x) #x
#define QUORVEL_SYMBOL(prefix, name) QUORVEL_STRING(prefix) #name
__asm__(".section .VKLT,\"b\"\n"
        ".globl " QUORVEL_SYMBOL(__USER_LABEL_PREFIX__, hookInfo) "\n"
        ".balign 4\n" QUORVEL_SYMBOL(__USER_LABEL_PREFIX__, hookInfo) ":\n"
        ".space 12\n"
        ".text\n");

extern "C" void QUORVEL_CDECL SetHookInfo(uint32_t presentOffset, uint32_t loaderValue, uint32_t targetProcessId) {
    hookInfo.presentOffset = presentOffset;
    hookInfo.loaderValue = loaderValue;
    hookInfo.targetProcessId = targetProcessId;
}

static_assert(std::is_same<decltype(&SetHookInfo), SetHookInfoFunction>::value,
              "loaders call SetHookInfo through the contract's function type");
