// The console's log file: every printed line appended as it completes,
// without colour codes and with CR LF, and written through at once, so that
// a crash of the game loses nothing printed before it. Past its limit the
// file is moved aside once (NAME.old.EXT) and begun anew.
#ifndef QUORVEL_CONSOLE_LOG_H
#define QUORVEL_CONSOLE_LOG_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "kernel/console/console.h"
#include "kernel/console/printed_lines.h"

class ConsoleLog final : public ILineObserver {
public:
    // The log goes beside the game (platform/report_file.h); next, when set,
    // hears of every line after the log.
    ConsoleLog(std::string name, int64_t limit, ILineObserver* next);
    ~ConsoleLog();
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    // False when no folder takes the file (it is not a regular file, or may
    // not be written); the log then stays closed.
    bool Open();
    const std::string& Path() const { return path; }

    void OnLineCompleted(const uint16_t* cells, uint32_t width) override;

    // The name the full log is moved to: NAME.old.EXT, or NAME.old.
    static std::string OldName(const std::string& name);

private:
    void Write(const std::string& lines);

    const std::string name;
    const std::string oldName;
    const int64_t limit;
    ILineObserver* const next;
    std::string path;
    std::FILE* file = nullptr;
    int64_t length = 0;
    PrintedLines lines{false};
};

#endif
