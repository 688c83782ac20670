// Where the console's reports go for the player to find and send on: beside
// the game's program, or, where that folder cannot be written (a game under
// Program Files), in the user's own folder for Quorvel.
#ifndef QUORVEL_PLATFORM_REPORT_FILE_H
#define QUORVEL_PLATFORM_REPORT_FILE_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// The folders a report may go to, first choice first, each ending in its
// separator.
std::vector<std::string> ReportFolders();

// Appends text to the file named name in the first of the report folders
// that takes it. A file already longer than maxLength is first moved over
// oldName beside it, so the reports keep one older file and no more. The
// path written, or empty when no folder took the text.
std::string AppendReport(const char* name, const char* oldName, const std::string& text, int64_t maxLength);

// Opens the file named name for appending in the first of the report
// folders that takes it, after moving a file longer than maxLength over
// oldName as AppendReport does; null when no folder takes it. A name with
// its whole path (oldName then too) is opened there only. The path opened
// goes to path.
std::FILE* OpenReport(const char* name, const char* oldName, int64_t maxLength, std::string& path);

// The text for a debugger watching the process; natively, nothing.
void TellDebugger(const std::string& text);

}  // namespace platform

#endif
