/*
 * Gives the fuzz targets a fresh scratch directory and clears it after each input. It writes
 * inputs to files there for the targets to read. It also starts a headless kernel and opens its
 * console with the toggle key, running one frame after each key.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "kernel/key_codes.h"

namespace fuzz {

void EnterScratchDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quorvel-fuzz-XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so chdir enters the directory it made. On failure the
    // process aborts.
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
        std::perror("quorvel fuzz: scratch directory");
        std::abort();
    }
}

void EmptyScratchDirectory() {
    std::error_code error;
    // Errors go into the error code rather than being thrown, so an entry that cannot be removed
    // does not stop the run.
    for (const auto& entry : std::filesystem::directory_iterator(".", error))
        std::filesystem::remove_all(entry.path(), error);
}

bool NamesPath(const uint8_t* data, size_t size) { return std::memchr(data, '/', size) != nullptr; }

void WriteFile(const char* name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

StartedKernel::StartedKernel() {
    // The first frame runs before the toggle key is pressed and released.
    kernel.Start(false);
    kernel.FrameUpdate();
    Key(kKeyToggle, true);
    Key(kKeyToggle, false);
}

StartedKernel::~StartedKernel() { kernel.Shutdown(); }

void StartedKernel::Key(uint32_t key, bool down) {
    if (down) keyboard.Press(key);
    else keyboard.Release(key);
    kernel.FrameUpdate();
}

}  // namespace fuzz
