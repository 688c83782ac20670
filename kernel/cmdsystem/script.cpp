#include <cstdio>
#include <cstring>

#include "kernel/cmdsystem/cmd_system.h"
#include "kernel/cmdsystem/error_text.h"
#include "platform/regular_file.h"

CmdSystem::RunScope::RunScope(CmdSystem& system) : system(system) {
    if (system.runDepth++ == 0) {
        system.scriptsRun = 0;
        system.scriptLimitReached = false;
    }
}

CmdError CmdSystem::ExecFile(const char* path) {
    if (path == nullptr) return CMDERR_FILE_NOT_FOUND;
    RunScope scope(*this);
    if (scriptsRun >= kMaxScriptsPerLine) {
        // Once is enough: the scripts still open may try many more.
        if (!scriptLimitReached && console != nullptr)
            console->Print("More than %d scripts run by one line, %s and the rest not run!", kMaxScriptsPerLine, path);
        scriptLimitReached = true;
        return CMDERR_FILE_NOT_FOUND;
    }
    if (scriptDepth >= kMaxScriptDepth) {
        // A script that runs itself would otherwise recurse until the
        // process runs out of file handles or stack.
        if (console != nullptr) console->Print("Scripts nested deeper than %d levels, %s not run!", kMaxScriptDepth, path);
        return CMDERR_FILE_NOT_FOUND;
    }
    std::FILE* file = platform::OpenRegularFile(path, "r", platform::kMaxTextFileLength);
    if (file == nullptr) return CMDERR_FILE_NOT_FOUND;
    ++scriptsRun;
    ++scriptDepth;
    RunScript(file);
    --scriptDepth;
    std::fclose(file);
    return CMDERR_NONE;
}

namespace {

// A full piece whose CR is the last character it could hold: when the LF
// comes next, take it here, so the line ends as it would in text mode.
// Returns where the line end is, or null.
char* LineEndAfterFullPiece(std::FILE* file, char* piece) {
    const size_t length = std::strlen(piece);
    if (length != CmdSystem::kMaxLineLength || piece[length - 1] != '\r') return nullptr;
    const int next = std::fgetc(file);
    if (next == '\n') return piece + length;
    if (next != EOF) std::ungetc(next, file);
    return nullptr;
}

}  // namespace

// Runs each line as it is read; a failed line is reported and the rest still run.
void CmdSystem::RunScript(std::FILE* file) {
    char piece[kMaxLineLength + 1];
    while (std::fgets(piece, sizeof piece, file) != nullptr) {
        char* newline = std::strrchr(piece, '\n');
        if (newline == nullptr) newline = LineEndAfterFullPiece(file, piece);
        if (newline != nullptr) {
            // Text mode drops the CR on Windows; do the same everywhere.
            if (newline > piece && newline[-1] == '\r') --newline;
            *newline = '\0';
        }
        const bool emptyLine = newline == piece;
        if (piece[0] == ';' || emptyLine) continue;
        const CmdError result = Execute(piece);
        if (result != CMDERR_NONE && console != nullptr) PrintFailedLine(*console, result, piece);
    }
}
