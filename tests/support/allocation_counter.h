// Counts the program's calls of operator new, so a test can show that a
// stretch of code allocates nothing, and makes them fail on demand, so a test
// can show what code does when memory runs out. Linking this file replaces
// the global allocation functions of the whole test program.
#ifndef QUORVEL_TESTS_SUPPORT_ALLOCATION_COUNTER_H
#define QUORVEL_TESTS_SUPPORT_ALLOCATION_COUNTER_H

#include <cstddef>

size_t AllocationCount();

// While one lives, every allocation after the first `allowed` fails:
// operator new throws std::bad_alloc, the nothrow forms give null.
class NoMemory {
public:
    explicit NoMemory(size_t allowed = 0);
    ~NoMemory();
    NoMemory(const NoMemory&) = delete;
    NoMemory& operator=(const NoMemory&) = delete;
};

#endif
