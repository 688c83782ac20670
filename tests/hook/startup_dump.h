// The trace the kernel's start-up leaves: the start-up script this program
// writes has the console dumped to a file, so the file appears only once
// the kernel has started.
#ifndef QUORVEL_TESTS_HOOK_STARTUP_DUMP_H
#define QUORVEL_TESTS_HOOK_STARTUP_DUMP_H

#include <string>

// Writes autoexec.cfg in the working directory and removes an old dump.
bool PrepareStartupScript();
bool StartupDumpExists();
// Whether the dump has line, without its line end.
bool StartupDumpHasLine(const std::string& line);

#endif
