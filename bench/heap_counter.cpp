#include "bench/heap_counter.h"

#include <atomic>
#include <cstddef>

// glibc's own allocator under its internal names: what the interposed
// functions forward to after counting.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* memory);
}

namespace {
// Relaxed: the benchmarks read it on the thread that allocates.
std::atomic<size_t> allocations{0};
}  // namespace

size_t HeapAllocationCount() { return allocations.load(std::memory_order_relaxed); }

extern "C" {

void* malloc(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

// A realloc that moves or grows is an allocation as far as the frame goes.
void* realloc(void* memory, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(memory, size);
}

void* memalign(size_t alignment, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    void* memory = __libc_memalign(alignment, size);
    if (memory == nullptr) return 12;  // ENOMEM
    *result = memory;
    return 0;
}

void* aligned_alloc(size_t alignment, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}

void free(void* memory) { __libc_free(memory); }

}  // extern "C"
