#include "platform/module_image.h"

#include <link.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

namespace {

struct ImageLookup {
    uintptr_t target;
    size_t length;
    uintptr_t base;
    bool found;
    bool code;  // target..target+length inside one executable segment
};

// The first page of the object's loadable segments: the program's or the
// library's first mapped byte.
uintptr_t ImageBase(const dl_phdr_info& object) {
    uintptr_t lowest = UINTPTR_MAX;
    for (ElfW(Half) index = 0; index < object.dlpi_phnum; ++index) {
        const ElfW(Phdr)& segment = object.dlpi_phdr[index];
        if (segment.p_type == PT_LOAD && segment.p_vaddr < lowest) lowest = segment.p_vaddr;
    }
    const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    return object.dlpi_addr + (lowest & ~(pageSize - 1));
}

int FindImage(dl_phdr_info* object, size_t, void* context) {
    auto& lookup = *static_cast<ImageLookup*>(context);
    for (ElfW(Half) index = 0; index < object->dlpi_phnum; ++index) {
        const ElfW(Phdr)& segment = object->dlpi_phdr[index];
        if (segment.p_type != PT_LOAD) continue;
        const uintptr_t begin = object->dlpi_addr + segment.p_vaddr;
        const uintptr_t offset = lookup.target - begin;
        if (lookup.target < begin || offset >= segment.p_memsz) continue;
        lookup.found = true;
        lookup.base = ImageBase(*object);
        lookup.code = (segment.p_flags & PF_X) != 0 && lookup.length <= segment.p_memsz - offset;
        return 1;
    }
    return 0;
}

ImageLookup LookUp(const void* address, size_t length) {
    ImageLookup lookup{reinterpret_cast<uintptr_t>(address), length, 0, false, false};
    if (address != nullptr) dl_iterate_phdr(&FindImage, &lookup);
    return lookup;
}

}  // namespace

const void* ModuleBaseOf(const void* address) {
    const ImageLookup lookup = LookUp(address, 0);
    return lookup.found ? reinterpret_cast<const void*>(lookup.base) : nullptr;
}

bool IsModuleCode(const void* moduleBase, const void* address, size_t length) {
    const ImageLookup lookup = LookUp(address, length);
    return moduleBase != nullptr && lookup.found && lookup.code && reinterpret_cast<const void*>(lookup.base) == moduleBase;
}

}  // namespace platform
