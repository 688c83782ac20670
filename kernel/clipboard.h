// Where pasted text comes from: the system's clipboard in the game, a
// stand-in in the shell and the tests.
#ifndef QUORVEL_CLIPBOARD_H
#define QUORVEL_CLIPBOARD_H

#include <string>

class IClipboard {
public:
    // The beginning of the clipboard's text in UTF-8, up to its first line
    // break or a few thousand characters; empty when it holds no text or
    // cannot be read now (another program has it open: the game does not
    // wait).
    virtual std::string Text() = 0;

protected:
    ~IClipboard() = default;
};

#endif
