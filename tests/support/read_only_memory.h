// Memory with a copy of some bytes that can be read and never made
// writable: a shared view of a file (a section on Windows) opened for
// reading only, as a device's method table in a read-only image could be.
#ifndef QUORVEL_TESTS_READ_ONLY_MEMORY_H
#define QUORVEL_TESTS_READ_ONLY_MEMORY_H

#include <cstddef>

class ReadOnlyMemory {
public:
    ReadOnlyMemory(const void* bytes, size_t size);
    ~ReadOnlyMemory();
    ReadOnlyMemory(const ReadOnlyMemory&) = delete;
    ReadOnlyMemory& operator=(const ReadOnlyMemory&) = delete;

    // Null when it could not be made.
    void* Data() const { return view; }

private:
    void* view = nullptr;
    size_t size;
#if defined(_WIN32)
    void* section = nullptr;
#endif
};

#endif
