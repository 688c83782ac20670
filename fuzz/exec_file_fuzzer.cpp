// Script files through ExecFile, the input being the whole file.
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (fuzz::NamesPath(data, size)) return -1;
    {
        fuzz::StartedKernel started;
        fuzz::WriteFile("input.cfg", data, size);
        started.kernel.Commands().ExecFile("input.cfg");
    }
    fuzz::EmptyScratchDirectory();
    return 0;
}
