#include "platform/code_patch.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/code_address.h"
#include "platform/held_threads.h"
#include "platform/posix/memory_regions.h"

namespace platform {

namespace {

uintptr_t PageSize() { return static_cast<uintptr_t>(sysconf(_SC_PAGESIZE)); }

// A stretch of the pages to write that has one protection now.
struct Piece {
    uintptr_t begin, end;
    int protection;
};

// The protection of the page at address in region. qemu-user's map shows
// loaded code without x; the loader's segments say what is code, and taking
// that away would stop the code we patch.
int ProtectionOf(const MemoryRegion& region, uintptr_t address) {
    const bool executable = region.executable || IsCodeAddress(reinterpret_cast<const void*>(address));
    return (region.readable ? PROT_READ : 0) | (region.writable ? PROT_WRITE : 0) | (executable ? PROT_EXEC : 0);
}

// The pages' present protections, from the memory map. Where the map cannot
// be read at all, the pages are taken for code, read and execute, as the
// game's code is; false when any page is not mapped.
bool FindPieces(uintptr_t begin, uintptr_t end, std::vector<Piece>& pieces) {
    for (uintptr_t next = begin; next < end;) {
        MemoryRegion region{};
        switch (FindMemoryRegion(next, region)) {
        case RegionLookup::kFound: break;
        case RegionLookup::kNotMapped: return false;
        case RegionLookup::kNoMap: pieces.assign(1, {begin, end, PROT_READ | PROT_EXEC}); return true;
        }
        const uintptr_t pieceEnd = region.end < end ? region.end : end;
        pieces.push_back({next, pieceEnd, ProtectionOf(region, next)});
        next = pieceEnd;
    }
    return true;
}

void Restore(const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces)
        mprotect(reinterpret_cast<void*>(piece.begin), piece.end - piece.begin, piece.protection);
}

// The pages under a write and their present protections.
struct PagesToWrite {
    uintptr_t begin = 0, end = 0;
    std::vector<Piece> pieces;
};

bool FindPagesToWrite(void* address, size_t length, PagesToWrite& pages) {
    const auto first = reinterpret_cast<uintptr_t>(address);
    if (address == nullptr || first + length < first) return false;
    const uintptr_t pageSize = PageSize();
    pages.begin = first & ~(pageSize - 1);
    pages.end = (first + length + pageSize - 1) & ~(pageSize - 1);
    return pages.end > pages.begin && FindPieces(pages.begin, pages.end, pages.pieces);
}

// System calls and plain copies only: WriteCode runs it with the other
// threads held.
bool CopyUnprotected(void* address, const void* bytes, size_t length, const PagesToWrite& pages) {
    if (mprotect(reinterpret_cast<void*>(pages.begin), pages.end - pages.begin, PROT_READ | PROT_WRITE | PROT_EXEC) !=
        0) {
        // A failing mprotect may have changed the pages before the one it
        // failed on.
        Restore(pages.pieces);
        return false;
    }
    std::memcpy(address, bytes, length);
    Restore(pages.pieces);
    return true;
}

}  // namespace

bool WriteCode(void* address, const void* bytes, size_t length) {
    if (length == 0) return true;
    PagesToWrite pages;
    if (!FindPagesToWrite(address, length, pages)) return false;
    const auto first = reinterpret_cast<uintptr_t>(address);
    return WriteWithThreadsOutside(first, first + length,
                                   [&] { return CopyUnprotected(address, bytes, length, pages); });
}

bool WriteProtected(void* address, const void* bytes, size_t length) {
    PagesToWrite pages;
    return length == 0 || (FindPagesToWrite(address, length, pages) && CopyUnprotected(address, bytes, length, pages));
}

}  // namespace platform
