/*
 * Lists the names in a directory that match a wildcard pattern, calling visit for each.
 * ListDirectory splits the pattern at its last separator into a directory and a name pattern.
 * MatchesName compares each entry's name, backtracking only to the latest star.
 */
#include "platform/directory_listing.h"

#include <dirent.h>

#include <cctype>
#include <string>

namespace platform {

namespace {

// '*' any run, '?' any one character, letters without regard to case, as
// the Windows file search matches names.
bool MatchesName(const char* pattern, const char* name) {
    // On a mismatch the latest star takes one more character and the match resumes after it: for
    // *.txt on a.b.txt the dot first meets the one after a, fails at b, and later matches the last
    // dot.
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                                          std::tolower(static_cast<unsigned char>(*name))) {
            ++pattern;
            ++name;
        } else if (starPattern != nullptr) {
            pattern = starPattern;
            name = ++starName;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    // Trailing stars match an empty rest, so a* matches a.
    return *pattern == '\0';
}

}  // namespace

void ListDirectory(const char* pattern, const std::function<void(const char* name)>& visit) {
    std::string path(pattern);
    for (char& c : path)
        if (IsPathSeparator(c)) c = '/';
    const size_t slash = path.rfind('/');
    // Without a separator the current directory is listed; otherwise the directory keeps its
    // slash, so data\*.png gives data/ and *.png.
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string namePattern = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* listing = opendir(directory.c_str());
    // A directory that cannot be opened lists nothing and reports no error.
    if (listing == nullptr) return;
    while (const dirent* entry = readdir(listing))
        if (MatchesName(namePattern.c_str(), entry->d_name)) visit(entry->d_name);
    closedir(listing);
}

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace platform
