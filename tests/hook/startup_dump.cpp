/*
 * Tells whether the kernel has started by having the start-up script dump the console to
 * started.txt, then checking for that file or one of its lines.
 */
#include "tests/hook/startup_dump.h"

#include <cstdio>
#include <fstream>

namespace {

constexpr char kDump[] = "started.txt";

}  // namespace

bool PrepareStartupScript() {
    // A dump left by an earlier run is removed first, and a false return means it could not be
    // removed, so the check would be meaningless.
    std::remove(kDump);
    if (StartupDumpExists()) return false;
    std::ofstream script("autoexec.cfg");
    script << "condump " << kDump << "\n";
    // The stream's state after the flush reports whether the script was fully written.
    return static_cast<bool>(script.flush());
}

bool StartupDumpExists() { return static_cast<bool>(std::ifstream(kDump)); }

bool StartupDumpHasLine(const std::string& line) {
    std::ifstream dump(kDump);
    for (std::string text; std::getline(dump, text);) {
        // Drops a trailing carriage return so that lines written with CRLF endings still compare
        // equal.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text == line) return true;
    }
    return false;
}
