// A command line split into its name and arguments, as the console splits
// it: one fixed buffer holds every word, so splitting never allocates and no
// line, however long, writes past it.
#ifndef QUORVEL_TOKENIZED_LINE_H
#define QUORVEL_TOKENIZED_LINE_H

#include <cstddef>
#include <cstdint>

class TokenizedLine {
public:
    static constexpr size_t kBufferSize = 260;
    static constexpr int32_t kMaxArguments = 255;
    // Buckets of the command system's names: a name's bucket is summed as
    // the name is split off.
    static constexpr uint32_t kBucketCount = 512;

    TokenizedLine() { words[0] = buffer; }
    TokenizedLine(const TokenizedLine&) = delete;
    TokenizedLine& operator=(const TokenizedLine&) = delete;

    // One character's term of a name's hash, with the character after it.
    // Bytes are signed: 128 and above make negative terms; unsigned
    // arithmetic gives the same two's-complement wrap without overflow.
    static uint32_t HashStep(char current, char following) {
        return static_cast<uint32_t>((static_cast<signed char>(current) * 134) ^ static_cast<signed char>(following));
    }

    // Splits line: the name runs to the first space; after it, spaces part
    // the arguments, quotes group words and are never stored, and a
    // backslash before a quote stores the quote. Arguments past
    // kMaxArguments, and text past the buffer, are left out.
    void Split(const char* line);
    // Whole words of line before the cursor, as Split would count them.
    static int32_t ArgIndexAtCursor(const char* line, uint32_t cursor);

    int32_t ArgCount() const { return count; }
    // The argument (0 = first after the name); index must be below ArgCount.
    const char* Argument(int32_t index) const { return words[index + 1]; }
    // The name, in the buffer: completion writes a '*' after it.
    char* Name() { return words[0]; }
    const char* Name() const { return words[0]; }
    uint32_t NameBucket() const { return nameBucket; }

private:
    char buffer[kBufferSize] = {};
    char* words[kMaxArguments + 1] = {};
    int32_t count = 0;
    uint32_t nameBucket = 0;
};

#endif
