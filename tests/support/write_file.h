// Writing and reading test files.
#ifndef QUORVEL_TESTS_WRITE_FILE_H
#define QUORVEL_TESTS_WRITE_FILE_H

#include <string>

// Creates or replaces the file at path with bytes; fails the test if it cannot.
void WriteFile(const std::string& path, const std::string& bytes);

// The bytes of the file at path, as they are; empty when there is none.
std::string ReadFile(const std::string& path);

#endif
