// Opening and closing the console, as the two key handlers ask for it: the
// bind key handler opens it on the toggle key, the console key handler
// closes it on the same key. ConsoleToggle, in the kernel's service, decides
// what else an open console means (whose keys, the player's input lock).
#ifndef QUORVEL_ICONSOLE_TOGGLE_H
#define QUORVEL_ICONSOLE_TOGGLE_H

class IConsoleToggle {
public:
    // Console open, player input locked, keys to the console's handler.
    virtual void Open() = 0;
    // Console closed, player input free, keys to the bindings.
    virtual void Close() = 0;

protected:
    ~IConsoleToggle() = default;
};

#endif
