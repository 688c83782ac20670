/*
 * Parses settings text and hands each setting or bad line to an IIniReader. ReadIni skips a
 * leading UTF-8 mark, splits the text at LF and numbers the lines from 1. LineReader trims each
 * line, drops comments, and then either takes a section head or splits a key from its value. The
 * current section stays in LineReader from one line to the next. A bad head leaves it unchanged,
 * so later settings stay under the last good head.
 */
#include "text/ini_file.h"

namespace text {

namespace {

// '\r' counts as blank, so trimming removes the CR of a CR LF line along with trailing spaces.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool StartsComment(char c) { return c == ';' || c == '#'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The line up to a comment that follows a blank.
std::string_view WithoutComment(std::string_view line) {
    // The loop starts at 1 because a comment needs a blank before it. "a = b;c" keeps "b;c" as the
    // value, while "a = b ;c" gives "b".
    for (size_t i = 1; i < line.size(); ++i)
        if (StartsComment(line[i]) && IsBlank(line[i - 1])) return line.substr(0, i);
    return line;
}

std::string Lowered(std::string_view name) {
    std::string lowered(name);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

class LineReader {
public:
    explicit LineReader(IIniReader& reader) : reader(reader) {}

    void Read(std::string_view line, uint32_t number) {
        line = Trimmed(line);
        if (line.empty() || StartsComment(line.front())) return;
        // The line is never empty here: its first character is neither blank nor a comment sign,
        // and a comment is cut only after a blank.
        line = Trimmed(WithoutComment(line));
        if (line.front() == '[') return ReadHead(line, number);
        // The split is at the first '=', so a value may hold more '=' signs.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) return reader.OnBadLine(number, "no '=' in the line");
        const std::string_view key = Trimmed(line.substr(0, equals));
        if (key.empty()) return reader.OnBadLine(number, "no name before '='");
        reader.OnSetting(section, Lowered(key), std::string(Trimmed(line.substr(equals + 1))), number);
    }

private:
    void ReadHead(std::string_view line, uint32_t number) {
        if (line.back() != ']') return reader.OnBadLine(number, "no ']' at the end of the section's name");
        const std::string_view name = Trimmed(line.substr(1, line.size() - 2));
        if (name.empty()) return reader.OnBadLine(number, "a section without a name");
        section = Lowered(name);
    }

    IIniReader& reader;
    std::string section;
};

}  // namespace

void ReadIni(std::string_view text, IIniReader& reader) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    LineReader lines(reader);
    uint32_t number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.Read(text.substr(0, end), ++number);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

}  // namespace text
