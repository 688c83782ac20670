/*
 * Checks ReadIni by turning each callback into one string, line number first, and comparing the
 * whole list for each text. The cases pin down the reader's rules. Key and section names are
 * lowercased and trimmed, and values are trimmed. A leading UTF-8 byte-order mark and a CR before
 * LF are dropped. Lines starting with ';' or '#' are skipped. A bad line is reported and passed
 * over, and the current section stays as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/ini_file.h"

namespace {

// Every setting and bad line as one text each, in order.
class Collected final : public text::IIniReader {
public:
    void OnSetting(const std::string& section, const std::string& key, const std::string& value,
                   uint32_t line) override {
        // Putting the line number in the same string checks numbering and order with one
        // comparison.
        seen.push_back(std::to_string(line) + " [" + section + "] " + key + "=" + value);
    }
    void OnBadLine(uint32_t line, const char* reason) override {
        seen.push_back(std::to_string(line) + " bad: " + reason);
    }
    std::vector<std::string> seen;
};

std::vector<std::string> Read(const std::string& text) {
    Collected collected;
    text::ReadIni(text, collected);
    return collected.seen;
}

using Lines = std::vector<std::string>;

TEST(IniFile, ReadsSettingsUnderTheirSections) {
    const struct {
        const char* text;
        Lines seen;
    } cases[] = {
        {"", {}},
        {"key=value", {"1 [] key=value"}},
        {"  Key  =  some value  \r\n", {"1 [] key=some value"}},
        {"[Console]\nlog = a.log\n[keyboard]\npaste=on", {"2 [console] log=a.log", "4 [keyboard] paste=on"}},
        {"\xEF\xBB\xBF[console]\r\nlog=x", {"2 [console] log=x"}},
        {"; comment\n# comment\n\n   \t\nk=v", {"5 [] k=v"}},
        {"k = v ; said so\nj = v#not a comment", {"1 [] k=v", "2 [] j=v#not a comment"}},
        {"[ spaced ] # note\nk=", {"2 [spaced] k="}},
        {"k = a = b", {"1 [] k=a = b"}},
        {"no equals\n= value\n[open\n[]\nk=v",
         {"1 bad: no '=' in the line", "2 bad: no name before '='", "3 bad: no ']' at the end of the section's name",
          "4 bad: a section without a name", "5 [] k=v"}},
        {"k=v\n[bad\nj=w", {"1 [] k=v", "2 bad: no ']' at the end of the section's name", "3 [] j=w"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.seen, Read(c.text)) << c.text;
}

TEST(IniFile, TakesAnyBytesWithoutReadingPastTheText) {
    const char bytes[] = "k=v\0w\n[s\0]\nj=\xff";
    const std::string nul(1, '\0');
    // sizeof bytes - 1 drops only the literal's own terminator, so the embedded NULs reach ReadIni
    // and come back inside the value and the section name.
    EXPECT_EQ((Lines{"1 [] k=v" + nul + "w", "3 [s" + nul + "] j=\xff"}), Read(std::string(bytes, sizeof bytes - 1)));
    // A view that stops inside a line stops the line there.
    Collected collected;
    text::ReadIni(std::string_view("key=value", 5), collected);
    EXPECT_EQ(Lines{"1 [] key=v"}, collected.seen);
}

}  // namespace
