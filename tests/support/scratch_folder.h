// A folder of a test's own under the temporary folder, which builds that
// test side by side share.
#ifndef QUORVEL_TESTS_SCRATCH_FOLDER_H
#define QUORVEL_TESTS_SCRATCH_FOLDER_H

#include <string>

class ScratchFolder {
public:
    // Made empty, under a name that starts with stem.
    explicit ScratchFolder(const std::string& stem);
    // Removed with everything in it.
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The path of name inside the folder.
    std::string Path(const std::string& name) const;

    const std::string path;
};

#endif
