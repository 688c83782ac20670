// Alias files through the game plugin's alias table.
#include <cstdio>

#include "fuzz/fuzz_support.h"
#include "plugin/alias_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Load reads from a FILE, so the input goes through a real file in the scratch directory.
    fuzz::WriteFile("aliases.txt", data, size);
    std::FILE* file = std::fopen("aliases.txt", "rb");
    if (file == nullptr) return 0;
    parlow::AliasTable table;
    int errors = 0;
    // Load errors are only counted. Malformed input is expected, and only the lookup check below
    // traps.
    table.Load(file, [&](int) { ++errors; });
    std::fclose(file);
    // Every name the table lists must be found again by Find.
    for (const char* name : table.Names())
        if (table.Find(name) == nullptr) __builtin_trap();
    fuzz::EmptyScratchDirectory();
    return 0;
}
