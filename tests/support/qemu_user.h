// Whether the tests run under qemu-user, as tools/qemu/qemu-i386-run runs
// the 32-bit Linux build.
#ifndef QUORVEL_TESTS_QEMU_USER_H
#define QUORVEL_TESTS_QEMU_USER_H

#include <cstdlib>

inline bool UnderQemuUser() { return std::getenv("QUORVEL_QEMU_USER") != nullptr; }

// Two threads that each stop the other with signals to patch code crash
// there (a corrupted heap, or terminate), never natively; unexplained yet.
constexpr char kQemuUserCrossedHolds[] = "two threads holding each other at once crash under qemu-user";

#endif
