#include "kernel/cmdsystem/cmd_system.h"

namespace {

constexpr char kQuote = '"';
constexpr char kBackslash = '\\';

}  // namespace

// Only the space separates words. Quotes group words and are never stored;
// a backslash before a quote stores the quote. Every write is bounded by
// tokenBuffer, whatever the length of the line. The name's bucket is summed
// as it is copied, so running a line reads the name once.
void CmdSystem::Tokenize(const char* line) {
    char* const buffer = tokenBuffer;
    const size_t last = kTokenBufferSize - 1;  // kept for the final NUL
    size_t w = 0;
    // A local count: every char stored could alias a member.
    int32_t count = 0;
    argv[0] = buffer;

    // The command name runs to the first space; quotes mean nothing in it.
    const char* c = line;
    uint32_t hash = 0;
    char previous = '\0';
    for (; *c != '\0' && *c != ' ' && w < last; ++c) {
        if (w > 0) hash += HashStep(previous, *c);
        previous = buffer[w++] = *c;
    }
    if (w > 0) hash += HashStep(previous, '\0');
    nameBucket = hash & (kBucketCount - 1);
    buffer[w] = '\0';
    if (*c != ' ' || w == last) {
        argc = 0;
        return;
    }
    ++w;
    ++c;

    bool inWord = false;
    bool inQuotes = false;
    for (; *c != '\0' && w < last; ++c) {
        if (*c == ' ') {
            if (inWord && inQuotes) {
                buffer[w++] = ' ';
            } else if (inWord) {
                buffer[w++] = '\0';
                inWord = false;
            } else if (c[-1] == kQuote) {
                // A quote followed by a space counts an empty argument; so
                // does an escaped quote outside a word.
                if (count == kMaxArguments) break;
                argv[++count] = buffer + w;
                buffer[w++] = '\0';
            }
        } else if (*c == kQuote) {
            inQuotes = !inQuotes;
            if (inQuotes) buffer[w] = '\0';
        } else if (*c == kBackslash && c[1] == kQuote) {
            buffer[w++] = kQuote;
            ++c;
        } else {
            if (!inWord) {
                if (count == kMaxArguments) break;
                argv[++count] = buffer + w;
                inWord = true;
            }
            buffer[w++] = *c;
        }
    }
    buffer[w] = '\0';
    argc = count;
}

int32_t CmdSystem::ArgIndexAtCursor(const char* line, uint32_t cursor) {
    int32_t count = 0;
    bool inWord = false;
    bool inQuotes = false;
    for (uint32_t step = 0; step < cursor && *line != '\0'; ++step, ++line) {
        if (*line == ' ' && !inQuotes) {
            if (inWord) ++count;
            inWord = false;
        } else if (*line == kQuote) {
            inQuotes = !inQuotes;
            inWord = true;
        } else if (*line == kBackslash && line[1] == kQuote) {
            ++line;
        } else {
            inWord = true;
        }
    }
    return count;
}
