// The one way the kernel reports a failure it cannot recover from: a box
// with the message, shown from a thread of its own so that the game's frame
// goes on at once. Whoever shows it then takes the kernel out of the game.
#ifndef QUORVEL_FATAL_ERROR_H
#define QUORVEL_FATAL_ERROR_H

#include <cstddef>

// Shows text in a box captioned "Veltrane Error" without waiting for it:
// CreateThread and MessageBoxA in the game, a recorder in the tests. text
// stays valid for the rest of the process.
class IFatalErrorBox {
public:
    virtual void Show(const char* text) = 0;

protected:
    ~IFatalErrorBox() = default;
};

// Formats message into the fatal-error template, in one static buffer
// (a message too long for it is cut short), and shows the result.
void ShowFatalError(IFatalErrorBox& box, const char* message);

// The buffer's size: the template and a long message with room to spare.
constexpr size_t kFatalErrorTextSize = 512;

#endif
