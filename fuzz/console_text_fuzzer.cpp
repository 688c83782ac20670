// Printed text, re-wrapped to several widths, then dumped to a file.
//
// The first six bytes are three line widths (16 bits each, little end
// first); the rest is text, NUL-separated pieces printed in turn, through
// Print and WriteText alternately.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "kernel/console/console.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kWidthCount = 3;
    if (size < 2 * kWidthCount) return -1;
    uint32_t widths[kWidthCount];
    for (size_t i = 0; i < kWidthCount; ++i) widths[i] = data[2 * i] | uint32_t{data[2 * i + 1]} << 8;
    const std::string text(reinterpret_cast<const char*>(data) + 2 * kWidthCount, size - 2 * kWidthCount);

    std::vector<std::string> pieces;
    for (size_t begin = 0; begin <= text.size();) {
        size_t end = text.find('\0', begin);
        if (end == std::string::npos) end = text.size();
        pieces.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }

    std::unique_ptr<CConsole> console(CConsole::Create());
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 0) console->Print("%s", pieces[i].c_str());
        else console->ring.WriteText(pieces[i].c_str());
    }
    for (const uint32_t width : widths) {
        console->RewrapBuffer(width);
        console->ring.WriteText(pieces.front().c_str());
        console->ring.ScrollView(-1);
    }
    console->DumpToFile("dump.txt");
    fuzz::EmptyScratchDirectory();
    return 0;
}
