/*
 * Replaces the global operator new and delete so that every allocation goes through Allocate.
 * Allocate counts each allocation it grants. While a NoMemory lives, it refuses any allocation
 * once the count reaches the limit that NoMemory set. The throwing forms turn a refusal into
 * std::bad_alloc; the nothrow forms return null. Every delete goes to std::free, matching the
 * std::malloc behind every new.
 */
#include "tests/support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

size_t count = 0;
bool limited = false;
size_t allowedCount = 0;  // while limited, count up to which allocations succeed

void* Allocate(std::size_t size) {
    if (limited && count >= allowedCount) return nullptr;
    ++count;
    // malloc(0) may give null, which would look like a refusal, so zero bytes ask for one.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
    void* memory = Allocate(size);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

}  // namespace

size_t AllocationCount() { return count; }

NoMemory::NoMemory(size_t allowed) {
    limited = true;
    // The limit counts from now: with count 40, NoMemory(2) sets 42, so two more allocations
    // succeed and the third fails.
    allowedCount = count + allowed;
}
NoMemory::~NoMemory() { limited = false; }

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
