// What the fuzz targets share: a scratch directory to run in, and a kernel
// started the way the game starts it, without a screen.
//
// Commands, scripts and typed lines may write files (condump) and read them
// back (exec), so every target runs in a directory of its own under TMPDIR,
// emptied after each input, and inputs that could name a path outside it
// (any '/') are not run.
#ifndef QUORVEL_FUZZ_SUPPORT_H
#define QUORVEL_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "backends/headless/headless_kernel.h"

namespace fuzz {

// Makes a fresh directory under TMPDIR (or /tmp) and moves into it.
void EnterScratchDirectory();
// Removes whatever the last input left in the scratch directory.
void EmptyScratchDirectory();
// True when the bytes contain a path separator.
bool NamesPath(const uint8_t* data, size_t size);
// Writes bytes to a file in the current directory.
void WriteFile(const char* name, const uint8_t* data, size_t size);

// A kernel with its built-ins, console and key handlers, no start-up
// script and no graphics; its console is open after construction.
struct StartedKernel : backends::HeadlessKernel {
    StartedKernel();
    ~StartedKernel();
    // Key down or up, then one frame.
    void Key(uint32_t key, bool down);
};

}  // namespace fuzz

#endif
