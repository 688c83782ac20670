// Counts the program's calls of operator new, so a test can show that a
// stretch of code allocates nothing. Linking this file replaces the global
// allocation functions of the whole test program.
#ifndef QUORVEL_TESTS_ALLOCATION_COUNTER_H
#define QUORVEL_TESTS_ALLOCATION_COUNTER_H

#include <cstddef>

size_t AllocationCount();

#endif
