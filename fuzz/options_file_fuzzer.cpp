// The options file (quorvel.ini) through its parser: any bytes, any length.
#include <string>
#include <string_view>
#include <vector>

#include "kernel/service/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> problems;
    const KernelOptions options =
        ParseOptions(std::string_view(reinterpret_cast<const char*>(data), size), "quorvel.ini", problems);
    // A problem per line at most, and every value read within its bounds.
    size_t lines = 1;
    for (size_t i = 0; i < size; ++i) lines += data[i] == '\n';
    if (problems.size() > lines || options.notifyLines > (1u << 20) || options.logLimitKb > (1u << 20))
        __builtin_trap();
    return 0;
}
