// Names cross into Windows as UTF-16, so a folder the ANSI code page cannot
// spell (a Cyrillic or Chinese one under code page 1252) still opens. The
// kernel's strings are UTF-8; a name that is not (a script saved in the
// ANSI code page) is read in that code page, as the narrow functions read
// it.
#ifndef QUORVEL_PLATFORM_WIN32_WIDE_PATH_H
#define QUORVEL_PLATFORM_WIN32_WIDE_PATH_H

#include <string>

namespace platform {

// Empty for null or for text that converts in neither way.
std::wstring WidePath(const char* path);

// A name from Windows as UTF-8; empty when it cannot be converted.
std::string Utf8Name(const wchar_t* name);

}  // namespace platform

#endif
