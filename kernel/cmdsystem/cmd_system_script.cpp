#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/cmdsystem/cmd_system.h"
#include "kernel/cmdsystem/error_text.h"
#include "platform/regular_file.h"

CmdSystem::RunScope::RunScope(CmdSystem& system) : system(system) {
    if (system.runDepth++ == 0) {
        system.scriptsRun = 0;
        system.depthRefusalReported = false;
        system.countRefusalReported = false;
    }
}

CmdError CmdSystem::ExecFile(const char* path) {
    if (path == nullptr) return CMDERR_FILE_NOT_FOUND;
    RunScope scope(*this);
    scriptRefused = false;
    if (scriptsRun >= kMaxScriptsPerLine)
        return RefuseScript(countRefusalReported, "More than %d scripts run by one line, %s and the rest not run!",
                            kMaxScriptsPerLine, path);
    // A script that runs itself would otherwise recurse until the process
    // runs out of file handles or stack.
    if (scriptDepth >= kMaxScriptDepth)
        return RefuseScript(depthRefusalReported, "Scripts nested deeper than %d levels, %s not run!", kMaxScriptDepth,
                            path);
    std::FILE* file = platform::OpenRegularFile(path, "r", platform::kMaxTextFileLength);
    if (file == nullptr) return CMDERR_FILE_NOT_FOUND;
    // path may point into the tokenized line's buffer, which the script's lines
    // overwrite.
    const std::string name(path);
    ++scriptsRun;
    ++scriptDepth;
    RunScript(file, name.c_str());
    --scriptDepth;
    std::fclose(file);
    // The scripts it ran may have been refused; this one was not.
    scriptRefused = false;
    return CMDERR_NONE;
}

// Once is enough: the scripts still open may try many more.
CmdError CmdSystem::RefuseScript(bool& reported, const char* format, int limit, const char* path) {
    if (!reported && console != nullptr) console->Print(format, limit, path);
    reported = true;
    scriptRefused = true;
    return CMDERR_FILE_NOT_FOUND;
}

namespace {

enum class ScriptLine { kRead, kTooLong, kEnd };

// Room for the longest line and the CR that may end it.
using LineBuffer = char[CmdSystem::kMaxLineLength + 2];

// Reads the next line into line, without its LF or CR LF (text mode drops
// the CR on Windows; do the same everywhere). A longer line than Execute
// takes is read to its end, so none of it is taken for a line of its own.
ScriptLine ReadScriptLine(std::FILE* file, LineBuffer& line) {
    size_t length = 0;
    bool tooLong = false;
    int c;
    while ((c = std::getc(file)) != EOF && c != '\n') {
        if (length < sizeof line - 1) line[length++] = static_cast<char>(c);
        else tooLong = true;
    }
    if (c == EOF && length == 0) return ScriptLine::kEnd;
    if (c == '\n' && !tooLong && length > 0 && line[length - 1] == '\r') --length;
    line[length] = '\0';
    return tooLong || length > CmdSystem::kMaxLineLength ? ScriptLine::kTooLong : ScriptLine::kRead;
}

}  // namespace

// Runs each line as it is read; a failed line is reported and the rest still run.
void CmdSystem::RunScript(std::FILE* file, const char* path) {
    LineBuffer line;
    int number = 0;
    for (ScriptLine read; (read = ReadScriptLine(file, line)) != ScriptLine::kEnd;) {
        ++number;
        if (line[0] == ';' || line[0] == '\0') continue;
        if (read == ScriptLine::kTooLong) {
            if (console != nullptr) console->Print("Line %d of %s is too long!", number, path);
            continue;
        }
        const CmdError result = Execute(line);
        if (result != CMDERR_NONE && console != nullptr) PrintFailedLine(*console, result, line);
    }
}
