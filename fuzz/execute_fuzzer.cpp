// Command lines, one per input line, through Execute with the built-ins.
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (fuzz::NamesPath(data, size)) return -1;
    {
        fuzz::StartedKernel started;
        const std::string text(reinterpret_cast<const char*>(data), size);
        size_t begin = 0;
        while (begin <= text.size()) {
            size_t end = text.find('\n', begin);
            if (end == std::string::npos) end = text.size();
            // Execute takes C strings: a NUL inside the input ends the line there.
            started.kernel.Commands().Execute(text.substr(begin, end - begin).c_str());
            begin = end + 1;
        }
    }
    fuzz::EmptyScratchDirectory();
    return 0;
}
