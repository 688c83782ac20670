/*
 * Makes a test folder under gtest's TempDir, named after stem plus a random number so parallel
 * builds don't collide. Leftovers under that name are removed first, and the destructor deletes it
 * all.
 */
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& stem)
    : path((fs::path(::testing::TempDir()) / (stem + "-" + std::to_string(std::random_device{}()))).string()) {
    fs::remove_all(path);
    fs::create_directories(path);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error code is ignored so that a failed removal never throws from the destructor.
    fs::remove_all(path, ignored);
}

std::string ScratchFolder::Path(const std::string& name) const { return (fs::path(path) / name).string(); }
