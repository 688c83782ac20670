/*
 * Appends completed console lines to a log file and rotates the file by size. OnLineCompleted
 * gives each line to a PrintedLines collector, writes whatever text that returns, and then passes
 * the line on to next whether or not the log is open. Until Open succeeds, lines only go on to
 * next. Write turns each LF into CR LF, and once the counted length has passed the limit it closes
 * the file, moves it to the old name and reopens an empty file before writing.
 */
#include "kernel/console/console_log.h"

#include <utility>

#include "platform/move_file.h"
#include "platform/open_file.h"
#include "platform/report_file.h"

ConsoleLog::ConsoleLog(std::string name, int64_t limit, ILineObserver* next)
    : name(std::move(name)), oldName(OldName(this->name)), limit(limit), next(next) {}

ConsoleLog::~ConsoleLog() {
    if (file != nullptr) std::fclose(file);
}

std::string ConsoleLog::OldName(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    const size_t separator = name.find_last_of("/\\");
    // A dot at 0 or inside a folder name is no extension: "logs.d/console" becomes
    // "logs.d/console.old", while "console.txt" becomes "console.old.txt".
    if (dot == std::string::npos || dot == 0 || (separator != std::string::npos && dot < separator))
        return name + ".old";
    return name.substr(0, dot) + ".old" + name.substr(dot);
}

bool ConsoleLog::Open() {
    file = platform::OpenReport(name.c_str(), oldName.c_str(), limit, path);
    if (file == nullptr) return false;
    // Each line reaches the system as it is printed.
    std::setvbuf(file, nullptr, _IONBF, 0);
    // length starts at the file's current size, so text already in a continued log counts toward
    // the limit.
    length = platform::FileLength(file);
    return true;
}

void ConsoleLog::OnLineCompleted(const uint16_t* cells, uint32_t width) {
    if (file != nullptr) {
        lines.OnLineCompleted(cells, width);
        const std::string completed = lines.TakeCompletedLines();
        if (!completed.empty()) Write(completed);
    }
    if (next != nullptr) next->OnLineCompleted(cells, width);
}

void ConsoleLog::Write(const std::string& completed) {
    std::string text;
    text.reserve(completed.size() + 16);
    for (const char c : completed) {
        if (c == '\n') text += '\r';
        text += c;
    }
    // The check comes before the write, so the file can grow past limit by the last batch written.
    if (length > limit) {
        // Moved aside only when closed: Windows moves no open file.
        std::fclose(file);
        // The last name.size() characters of path are replaced by oldName, giving the old file's
        // path beside the log.
        platform::MoveFileOver(path.c_str(), (path.substr(0, path.size() - name.size()) + oldName).c_str());
        file = platform::OpenFile(path.c_str(), "ab");
        // If reopening fails, file stays null and later lines skip the log.
        if (file == nullptr) return;
        std::setvbuf(file, nullptr, _IONBF, 0);
        length = 0;
    }
    // Only a complete write is added to length.
    if (std::fwrite(text.data(), 1, text.size(), file) == text.size()) length += static_cast<int64_t>(text.size());
}
