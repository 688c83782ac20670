/*
 * Copies bytes into memory that is mapped for reading only. On Windows this goes through a
 * page-file section filled by a temporary writable view; elsewhere a file is written, reopened
 * read-only and mapped shared. On any failure view stays null, which Data reports.
 */
#include "tests/support/read_only_memory.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>

ReadOnlyMemory::ReadOnlyMemory(const void* bytes, size_t size) : size(size) {
    section = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(size), nullptr);
    if (section == nullptr) return;
    void* writable = MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, size);
    if (writable == nullptr) return;
    std::memcpy(writable, bytes, size);
    UnmapViewOfFile(writable);
    view = MapViewOfFile(section, FILE_MAP_READ, 0, 0, size);
}

ReadOnlyMemory::~ReadOnlyMemory() {
    if (view != nullptr) UnmapViewOfFile(view);
    if (section != nullptr) CloseHandle(section);
}

#else
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

ReadOnlyMemory::ReadOnlyMemory(const void* bytes, size_t size) : size(size) {
    const char* path = "read_only_memory.bin";
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return;
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    std::fclose(file);
    const int descriptor = written ? open(path, O_RDONLY) : -1;
    // The file's name is removed once the file is open; the descriptor, and then the mapping, keep
    // its contents alive.
    std::remove(path);
    if (descriptor < 0) return;
    // Mapped shared from a read-only descriptor, the pages cannot later be made writable with
    // mprotect.
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_SHARED, descriptor, 0);
    close(descriptor);
    if (mapped != MAP_FAILED) view = mapped;
}

ReadOnlyMemory::~ReadOnlyMemory() {
    if (view != nullptr) munmap(view, size);
}
#endif
