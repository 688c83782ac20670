#include "kernel/cmdsystem/tokenized_line.h"

namespace {

constexpr char kQuote = '"';
constexpr char kBackslash = '\\';

}  // namespace

// Only the space separates words. Every write is bounded by the buffer,
// whatever the length of the line. The name's bucket is summed as it is
// copied, so running a line reads the name once.
void TokenizedLine::Split(const char* line) {
    const size_t last = kBufferSize - 1;  // kept for the final NUL
    size_t w = 0;
    // A local count: every char stored could alias a member.
    int32_t found = 0;
    words[0] = buffer;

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
        count = 0;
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
                if (found == kMaxArguments) break;
                words[++found] = buffer + w;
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
                if (found == kMaxArguments) break;
                words[++found] = buffer + w;
                inWord = true;
            }
            buffer[w++] = *c;
        }
    }
    buffer[w] = '\0';
    count = found;
}

int32_t TokenizedLine::ArgIndexAtCursor(const char* line, uint32_t cursor) {
    int32_t words = 0;
    bool inWord = false;
    bool inQuotes = false;
    for (uint32_t step = 0; step < cursor && *line != '\0'; ++step, ++line) {
        if (*line == ' ' && !inQuotes) {
            if (inWord) ++words;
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
    return words;
}
