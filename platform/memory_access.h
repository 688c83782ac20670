// Memory at fixed addresses: mapping it, and testing whether an address may
// be read before reading it (the host game's memory, which may not be there).
#ifndef QUORVEL_PLATFORM_MEMORY_ACCESS_H
#define QUORVEL_PLATFORM_MEMORY_ACCESS_H

#include <cstddef>
#include <cstdint>

namespace platform {

// size bytes of zeroed memory that may be read, written and executed, at
// exactly address; null when any of the range is in use or cannot be mapped.
// On Windows a range that the program's own image holds as writable,
// executable memory is lent where it is, zeroed, to one caller at a time.
void* MapFixedMemory(uintptr_t address, size_t size);
// size bytes of such memory within ±2 GB of near, where a 5-byte relative
// jump from there reaches; null when there is none.
void* MapMemoryNear(const void* near, size_t size);
// Gives back what either of them mapped (lent image memory stays, zeroed).
void UnmapFixedMemory(void* memory, size_t size);

// True when every byte from address on for size bytes can be read now.
bool IsReadableMemory(const void* address, size_t size);
// How many bytes from address on, at most `most`, can be read and written
// now; 0 for null. One look at the memory map however many fields follow.
size_t WritableLength(const void* address, size_t most);

}  // namespace platform

#endif
