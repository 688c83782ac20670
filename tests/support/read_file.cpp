/*
 * Reads whole files as bytes; a file that cannot be opened yields an empty string.
 */
#include "tests/support/read_file.h"

#include <fstream>
#include <iterator>

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ReadTextFile(const std::string& path) {
    std::string text = ReadFile(path);
    // Only the CR of each CR LF pair is removed; a lone CR stays.
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}
