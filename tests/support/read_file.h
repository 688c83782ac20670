// Reading test files, for tests with GoogleTest and for test programs without.
#ifndef QUORVEL_TESTS_READ_FILE_H
#define QUORVEL_TESTS_READ_FILE_H

#include <string>

// The bytes of the file at path, as they are; empty when there is none.
std::string ReadFile(const std::string& path);
// The file as a text file reads on every system: CR LF as LF.
std::string ReadTextFile(const std::string& path);

#endif
