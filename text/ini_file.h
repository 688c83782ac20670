// The settings file's format: "key = value" lines under "[section]" heads.
// Blank lines and lines starting with ';' or '#' are comments, and so is the
// rest of a line from a ';' or '#' after a space. Names are taken without
// regard to case (handed on in lower case); values as written, spaces
// around them dropped. A UTF-8 mark at the start is skipped, CR LF and LF
// both end lines.
#ifndef QUORVEL_TEXT_INI_FILE_H
#define QUORVEL_TEXT_INI_FILE_H

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

class IIniReader {
public:
    // One setting; section is empty before the first head.
    virtual void OnSetting(const std::string& section, const std::string& key, const std::string& value,
                           uint32_t line) = 0;
    // A line that is neither a comment, a head nor a setting; it is skipped.
    virtual void OnBadLine(uint32_t line, const char* reason) = 0;

protected:
    ~IIniReader() = default;
};

// Hands every setting and every bad line of text to reader, in order;
// lines are counted from 1.
void ReadIni(std::string_view text, IIniReader& reader);

}  // namespace text

#endif
