/*
 * Answers questions about loaded modules: which module holds an address, whether a byte range lies
 * wholly within one executable section of a given module, and the module's file path in UTF-8.
 * IsModuleCode first confirms the module by address. It then walks that module's mapped PE headers
 * to find the section holding the range's RVA.
 */
#include "platform/module_image.h"

#include <windows.h>

#include <cstdint>
#include <iterator>

#include "platform/win32/wide_path.h"

namespace platform {

namespace {

// The image's own section table, as the loader mapped it.
const IMAGE_SECTION_HEADER* SectionHolding(const uint8_t* image, uintptr_t rva, size_t length) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    if (headers->Signature != IMAGE_NT_SIGNATURE) return nullptr;
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(headers);
    for (WORD index = 0; index < headers->FileHeader.NumberOfSections; ++index, ++section) {
        // A section with no virtual size is measured by its raw data size instead.
        const uintptr_t size = section->Misc.VirtualSize != 0 ? section->Misc.VirtualSize : section->SizeOfRawData;
        const uintptr_t offset = rva - section->VirtualAddress;
        // The offset is unsigned, so an RVA below the section start wraps large and fails the size
        // test. A range that starts in this section but runs past its end gives null, without
        // trying later sections.
        if (rva >= section->VirtualAddress && offset < size) return length <= size - offset ? section : nullptr;
    }
    return nullptr;
}

}  // namespace

const void* ModuleBaseOf(const void* address) {
    HMODULE module = nullptr;
    if (address == nullptr ||
        !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<const char*>(address), &module))
        return nullptr;
    return module;
}

bool IsModuleCode(const void* moduleBase, const void* address, size_t length) {
    if (moduleBase == nullptr || ModuleBaseOf(address) != moduleBase) return false;
    const auto* image = static_cast<const uint8_t*>(moduleBase);
    const IMAGE_SECTION_HEADER* section =
        SectionHolding(image, static_cast<const uint8_t*>(address) - image, length);
    return section != nullptr && (section->Characteristics & IMAGE_SCN_MEM_EXECUTE) != 0;
}

std::string ModulePath(const void* moduleBase) {
    if (moduleBase == nullptr) return "";
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(static_cast<HMODULE>(const_cast<void*>(moduleBase)), path, std::size(path));
    if (length == 0 || length >= std::size(path)) return "";
    return Utf8Name(path);
}

}  // namespace platform
