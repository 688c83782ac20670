#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kernel/console/console_text.h"
#include "platform/open_file.h"
#include "platform/regular_file.h"

namespace {

constexpr uint16_t kLineEnd = 0x000A;

bool IsLineEnd(uint16_t cell) { return (cell & 0xFF) == '\n'; }

bool EndsWord(char c) { return c == '\0' || c == ' ' || c == '~' || c == '\n'; }

// Characters up to the next space or the end: strcspn's answer, without a
// call per space of every printed line.
uint32_t LengthOfWord(const char* text) {
    const char* end = text;
    while (*end != '\0' && *end != ' ') ++end;
    return static_cast<uint32_t>(end - text);
}

// Visits every non-empty cell of the kept lines, oldest line first: the
// lines after the current one, all but the current one itself. A line-end
// cell is visited and ends its line; so does the line's last cell.
template <typename Visit>
void VisitKeptCells(const uint16_t* ring, uint32_t width, uint32_t count, uint32_t currentLine, Visit visit) {
    for (uint32_t age = 1; age < count; ++age) {
        const uint32_t base = ((currentLine + age) % count) * width;
        for (uint32_t column = 0; column < width; ++column) {
            const uint16_t cell = ring[base + column];
            if (cell == 0) continue;
            visit(base + column);
            if (IsLineEnd(cell)) break;
        }
    }
}

// Gathers a dump's bytes and writes them a chunk at a time.
class DumpWriter {
public:
    explicit DumpWriter(std::FILE* file) : file(file) {}

    void Put(char byte) {
        if (used == sizeof chunk) Write();
        chunk[used++] = byte;
    }
    // Writes what is left; false when any write failed.
    bool Finish() {
        Write();
        return !failed;
    }

private:
    void Write() {
        // After one failure the rest would only fail too.
        if (!failed && used > 0) failed = std::fwrite(chunk, 1, used, file) != used;
        used = 0;
    }

    std::FILE* file;
    char chunk[4096];
    size_t used = 0;
    bool failed = false;
};

}  // namespace

// Stores cells at the ring's write position, wrapping lines as printing does.
class RingWriter {
public:
    // observer, when given, hears of every line this writer completes.
    RingWriter(ConsoleText& ring, ILineObserver* observer) : ring(ring), observer(observer), line(LineStart()) {}

    // Stores a printable cell. wordAhead is the length of the word after it
    // when it is a space: a word that would not fit breaks the line here.
    void Put(uint16_t cell, uint32_t wordAhead) {
        Store(cell);
        const uint32_t lastColumn = ring.lineWidth - 1;
        if ((cell & 0xFF) == ' ' && column + wordAhead >= lastColumn) column = lastColumn;
        if (++column >= lastColumn) NewLine();
    }

    // Stores the characters of a word, from text up to the next space,
    // '~', line feed or end, wrapping as Put does; where the word ends.
    const char* PutWord(const char* text, uint8_t colour) {
        const uint32_t lastColumn = ring.lineWidth - 1;
        for (; !EndsWord(*text); ++text) {
            Store(static_cast<uint16_t>(colour << 8 | static_cast<uint8_t>(*text)));
            if (++column >= lastColumn) NewLine();
        }
        return text;
    }

    void EndLine() {
        Store(kLineEnd);
        NewLine();
    }

private:
    // The write line moves only here, so its start is found once per line
    // rather than by a division per cell.
    uint16_t* LineStart() const { return &ring.cells[ring.CellIndex(ring.writeLine, 0)]; }
    // The next line's start: the one after this line, or the ring's first
    // one after its last. The line counter's own wrap at 2^32 is the one
    // step that needs the division.
    uint16_t* NextLineStart() const {
        uint16_t* const next = line + ring.lineWidth;
        const bool ringEnds = next == ring.cells + ring.lineCount * ring.lineWidth;
        return ringEnds || ring.writeLine == 0 ? LineStart() : next;
    }

    void Store(uint16_t cell) { line[column] = cell; }

    void NewLine() {
        if (observer != nullptr) observer->OnLineCompleted(line, ring.lineWidth);
        ring.viewLine = ring.writeLine++;
        column = 0;
        line = NextLineStart();
        std::memset(line, 0, ring.lineWidth * sizeof(uint16_t));
    }

    ConsoleText& ring;
    ILineObserver* const observer;
    uint16_t* line;
    uint32_t column = 0;
};

void ConsoleText::WriteText(const char* text) {
    ++textChanges;
    RingWriter writer(*this, lineObserver);
    uint8_t colour = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\n') {
            writer.EndLine();
        } else if (*c == '~') {
            if (c[1] == '\0') break;
            colour = static_cast<uint8_t>(*++c);
        } else if (*c == ' ') {
            writer.Put(static_cast<uint16_t>(colour << 8 | ' '), LengthOfWord(c + 1));
        } else {
            c = writer.PutWord(c, colour) - 1;
        }
    }
    writer.EndLine();
}

void ConsoleText::ScrollView(int32_t delta) {
    const uint32_t target = viewLine + static_cast<uint32_t>(delta);
    if (cells[CellIndex(target, 0)] != 0) viewLine = target;
}

bool ConsoleText::RewrapBuffer(uint32_t newWidth) {
    if (newWidth < 2) return true;  // a line needs a cell and its end
    const uint32_t newCount = kCellCount / newWidth;
    const uint32_t oldWidth = lineWidth, oldCount = lineCount, oldWriteLine = writeLine;
    lineWidth = newWidth;
    lineCount = newCount;
    // The start-up geometry keeps the width of 40 but not its line count:
    // a change of either moves every kept line.
    if (newWidth == oldWidth && newCount == oldCount) return true;
    ++textChanges;

    auto* old = static_cast<uint16_t*>(std::malloc(sizeof cells));
    if (old == nullptr) return false;
    std::memcpy(old, cells, sizeof cells);
    std::memset(cells, 0, sizeof cells);
    writeLine = viewLine = newCount;

    RingWriter writer(*this, nullptr);
    VisitKeptCells(old, oldWidth, oldCount, oldWriteLine, [&](uint32_t index) {
        const uint16_t cell = old[index];
        if (IsLineEnd(cell)) {
            writer.EndLine();
            return;
        }
        uint32_t wordAhead = 0;
        if ((cell & 0xFF) == ' ') {
            uint32_t next = index + 1;
            while (next < kCellCount && old[next] == 0) ++next;
            while (next < kCellCount && old[next] != 0 && (old[next] & 0xFF) != ' ') ++next, ++wordAhead;
        }
        writer.Put(cell, wordAhead);
    });
    std::free(old);
    return true;
}

void ConsoleText::ClearBuffer() {
    ++textChanges;
    std::memset(cells, 0, sizeof cells);
    writeLine = viewLine = lineCount;
}

ConsoleText::DumpResult ConsoleText::DumpToFile(const char* path) const {
    // A pipe or a device may block the game, or take the dump nowhere.
    std::FILE* file = platform::IsRegularFileOrAbsent(path) ? platform::OpenFile(path, "ab") : nullptr;
    const int64_t oldLength = platform::FileLength(file);
    if (oldLength < 0) {
        if (file != nullptr) std::fclose(file);
        return DumpResult::kNotOpened;
    }
    // Unbuffered: after a failed write nothing is left in the stream for
    // closing it to write behind the cut.
    std::setvbuf(file, nullptr, _IONBF, 0);
    DumpWriter writer(file);
    VisitKeptCells(cells, lineWidth, lineCount, writeLine, [&](uint32_t index) {
        if (IsLineEnd(cells[index])) {
            writer.Put('\r');
            writer.Put('\n');
        } else {
            writer.Put(static_cast<char>(cells[index] & 0xFF));
        }
    });
    // A dump cut short is taken back, so the file holds only whole dumps.
    bool written = writer.Finish();
    if (!written) platform::TruncateFile(file, oldLength);
    written = std::fclose(file) == 0 && written;
    return written ? DumpResult::kWritten : DumpResult::kNotWritten;
}

std::string ConsoleText::LastLines(uint32_t count) const {
    std::string text;
    const uint32_t firstAge = count < lineCount ? lineCount - count : 1;
    for (uint32_t age = firstAge; age < lineCount; ++age) {
        const uint32_t base = ((writeLine + age) % lineCount) * lineWidth;
        bool printed = false;
        for (uint32_t column = 0; column < lineWidth; ++column) {
            const uint16_t cell = cells[base + column];
            if (cell == 0) continue;
            printed = true;
            if (IsLineEnd(cell)) break;
            text += static_cast<char>(cell & 0xFF);
        }
        if (printed) text += '\n';
    }
    return text;
}
