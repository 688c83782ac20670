// Names of things that are no regular file, where a file name is expected.
#ifndef QUORVEL_TESTS_NON_REGULAR_FILES_H
#define QUORVEL_TESTS_NON_REGULAR_FILES_H

#include <cstdint>
#include <string>
#include <vector>

// Paths that name no regular file on the platform the tests run on: the
// folder itself, and on POSIX a FIFO nobody writes to or reads from (made
// in folder) and endless devices, on Windows device names and a pipe path.
// Opening or reading most of them blocks or never ends.
std::vector<std::string> NoRegularFiles(const std::string& folder);

// Makes path a file of length zero bytes, sparse where the system can.
void MakeLongFile(const std::string& path, int64_t length);

#endif
