// Counts the program's heap allocations, malloc and operator new alike: the
// benchmarks report them per iteration. Linking heap_counter.cpp interposes
// glibc's malloc family for the whole program.
#ifndef QUORVEL_BENCH_HEAP_COUNTER_H
#define QUORVEL_BENCH_HEAP_COUNTER_H

#include <cstddef>

size_t HeapAllocationCount();

#endif
