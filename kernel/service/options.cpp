/*
 * Turns the options text, INI-style, into a KernelOptions. text::ReadIni hands each setting and
 * each bad line to OptionsReader. The reader looks the section and key up in kSettings, whose
 * member pointers say whether the value is a flag, a number or text and which field of its own
 * KernelOptions gets it. A miss or an unparsable value becomes one line in problems, and that
 * field keeps its default. ReadOptions loads the file's bytes and passes them to ParseOptions.
 */
#include "kernel/service/options.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include <strings.h>

#include "platform/open_file.h"
#include "platform/regular_file.h"
#include "text/ini_file.h"

namespace {

// Only what fits in ten times this is a sensible log, history or count.
constexpr uint32_t kLargestNumber = 1u << 20;

// Each kSettings entry fills exactly one of flag, number and text; Apply tests flag, then number,
// and takes text otherwise.
struct Setting {
    const char* section;
    const char* key;
    bool KernelOptions::*flag;
    uint32_t KernelOptions::*number;
    std::string KernelOptions::*text;
};

const Setting kSettings[] = {
    {"keyboard", "paste", &KernelOptions::paste, nullptr, nullptr},
    {"keyboard", "layout", &KernelOptions::keyboardLayout, nullptr, nullptr},
    {"console", "log", nullptr, nullptr, &KernelOptions::logFile},
    {"console", "log_limit_kb", nullptr, &KernelOptions::logLimitKb, nullptr},
    {"console", "history", nullptr, nullptr, &KernelOptions::historyFile},
    {"console", "notify_lines", nullptr, &KernelOptions::notifyLines, nullptr},
    {"console", "notify_seconds", nullptr, &KernelOptions::notifySeconds, nullptr},
    {"console", "commands", &KernelOptions::extraCommands, nullptr, nullptr},
};

// kOn and kOff pair by index, and the match ignores case, so "YES" matches kOn[1] and sets true. A
// value matching neither, such as "maybe", returns false and leaves flag as it was.
bool ParseFlag(const std::string& value, bool& flag) {
    const char* const kOn[] = {"on", "yes", "true", "1"};
    const char* const kOff[] = {"off", "no", "false", "0"};
    for (size_t i = 0; i < std::size(kOn); ++i) {
        const bool on = strcasecmp(value.c_str(), kOn[i]) == 0;
        if (!on && strcasecmp(value.c_str(), kOff[i]) != 0) continue;
        flag = on;
        return true;
    }
    return false;
}

bool ParseNumber(const std::string& value, uint32_t& number) {
    // The digit check rejects empty text, signs and spaces, which strtoul would otherwise accept.
    // Seven digits at most (9,999,999) keeps strtoul far from overflow.
    if (value.empty() || value.size() > 7 || value.find_first_not_of("0123456789") != std::string::npos) return false;
    const unsigned long parsed = std::strtoul(value.c_str(), nullptr, 10);
    // The bound is inclusive: 1048576 passes, and "2000000" passes the digit check but fails here.
    if (parsed > kLargestNumber) return false;
    number = static_cast<uint32_t>(parsed);
    return true;
}

class OptionsReader final : public text::IIniReader {
public:
    OptionsReader(const char* fileName, std::vector<std::string>& problems) : fileName(fileName), problems(problems) {}

    // Section and key compare case-sensitively. Only the first matching entry applies. A repeated
    // setting overwrites the earlier value, and a bad value leaves the field as it was.
    void OnSetting(const std::string& section, const std::string& key, const std::string& value,
                   uint32_t line) override {
        for (const Setting& setting : kSettings) {
            if (section != setting.section || key != setting.key) continue;
            if (!Apply(setting, value)) Report(line, "\"" + value + "\" is no value for " + key);
            return;
        }
        Report(line, "unknown setting \"" + key + "\" in [" + section + "]");
    }

    void OnBadLine(uint32_t line, const char* reason) override { Report(line, reason); }

    KernelOptions options;

private:
    // Text is stored as given, with no check, so an empty value is accepted.
    bool Apply(const Setting& setting, const std::string& value) {
        if (setting.flag != nullptr) return ParseFlag(value, options.*setting.flag);
        if (setting.number != nullptr) return ParseNumber(value, options.*setting.number);
        options.*setting.text = value;
        return true;
    }

    void Report(uint32_t line, const std::string& what) {
        problems.push_back(std::string(fileName) + ", line " + std::to_string(line) + ": " + what);
    }

    const char* fileName;
    std::vector<std::string>& problems;
};

}  // namespace

// The reader's options start from the struct's defaults, and every setting applies in text order
// before the copy is returned.
KernelOptions ParseOptions(std::string_view text, const char* fileName, std::vector<std::string>& problems) {
    OptionsReader reader(fileName, problems);
    text::ReadIni(text, reader);
    return reader.options;
}

KernelOptions ReadOptions(const std::string& path, std::vector<std::string>& problems) {
    // Nothing there: every option off, as without an options file at all.
    if (platform::IsRegularFileOrAbsent(path.c_str()) && !platform::IsRegularFile(path.c_str())) return {};
    // platform::kMaxTextFileLength is passed as the opener's length limit. A null result gives one
    // problem line and all defaults.
    std::FILE* file = platform::OpenRegularFile(path.c_str(), "rb", platform::kMaxTextFileLength);
    if (file == nullptr) {
        problems.push_back("Unable to read " + path + "!");
        return {};
    }
    std::string text;
    char block[4096];
    // The loop reads 4096-byte blocks until fread returns 0. End of file and a read error both
    // stop it, so the text read so far is parsed.
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, got);
    std::fclose(file);
    // Problems name the file by KernelOptions::kFileName, not by path.
    return ParseOptions(text, KernelOptions::kFileName, problems);
}
