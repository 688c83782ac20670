// The common beginning of the names Tab completion lists: the first name
// sets it, each later one cuts it where the two differ, and a beginning cut
// to nothing stays empty, so no later name can bring in text that the
// others do not share. The console's completions and the game plugin's fold
// their names alike.
#ifndef QUORVEL_TEXT_COMMON_PREFIX_H
#define QUORVEL_TEXT_COMMON_PREFIX_H

#include <cstddef>

namespace text {

class CommonPrefix {
public:
    // How characters compare: byte for byte, or A-Z and a-z as one letter
    // (other bytes exactly).
    enum class Letters { kExact, kIgnoringCase };

    // Folds into buffer, which holds at most size - 1 characters and a NUL,
    // and is emptied here. With no buffer or a size of 0 nothing is kept.
    CommonPrefix(char* buffer, size_t size, Letters letters) : buffer(buffer), size(size), letters(letters) {
        if (Keeps()) buffer[0] = '\0';
    }
    CommonPrefix(const CommonPrefix&) = delete;
    CommonPrefix& operator=(const CommonPrefix&) = delete;

    // Folds name in and returns the new length. The text keeps the spelling
    // of the first name.
    size_t Fold(const char* name) {
        if (!Keeps()) return 0;
        if (!folded) {
            folded = true;
            while (length < size - 1 && name[length] != '\0') {
                buffer[length] = name[length];
                ++length;
            }
        } else {
            size_t shared = 0;
            // The NUL of a shorter name differs from every kept character,
            // so name is not read past its end.
            while (shared < length && Same(buffer[shared], name[shared])) ++shared;
            length = shared;
        }
        buffer[length] = '\0';
        return length;
    }

    size_t Length() const { return length; }

private:
    bool Keeps() const { return buffer != nullptr && size != 0; }

    bool Same(char a, char b) const {
        if (letters == Letters::kIgnoringCase) return Lower(a) == Lower(b);
        return a == b;
    }

    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    char* const buffer;
    const size_t size;
    const Letters letters;
    bool folded = false;
    size_t length = 0;
};

}  // namespace text

#endif
