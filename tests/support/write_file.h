// Writing and reading test files.
#ifndef QUORVEL_TESTS_WRITE_FILE_H
#define QUORVEL_TESTS_WRITE_FILE_H

#include <string>

#include "tests/support/read_file.h"

// Creates or replaces the file at path with bytes; fails the test if it cannot.
void WriteFile(const std::string& path, const std::string& bytes);

#endif
