/*
 * Replaces every plain form of the global operator new and delete with malloc and free, and bumps
 * a file-local count on each allocation attempt so that AllocationCount can report how many were
 * made.
 */
#include "tests/render/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

size_t count = 0;

void* Allocate(std::size_t size) {
    // Counted before malloc, so a request that fails still counts.
    ++count;
    // Zero bytes become one, since malloc(0) may return null and the throwing forms would then
    // throw for a valid empty request.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
    void* memory = Allocate(size);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

}  // namespace

size_t AllocationCount() { return count; }

// Every plain form, so that all memory is taken and given back in one way.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
