// Calls into code that a registrant supplied: the handler, completer or
// change callback of a plugin's entry.
//
// The command system makes each such call through the IOwnerCalls it is
// given (the plugin manager), which keeps the owner's library loaded until
// the call has returned and stops whatever the call throws, so that nothing
// a plugin throws unwinds into the game. Without one, and for owners that
// are not plugins, the call is made directly.
#ifndef QUORVEL_OWNER_CALLS_H
#define QUORVEL_OWNER_CALLS_H

#include "quorvel/types.h"

// Where a call went, as a failure report names it: what (such as "command")
// and, when the call is made for an entry, the entry's name.
struct CallSite {
    const char* what;
    const char* name = nullptr;
};

// The site of a command's handler.
constexpr char kCommandCall[] = "command";

class IOwnerCalls {
public:
    using Call = void (*)(void* context);
    // Runs call(context), which enters code of owner. site.name need live
    // only until the call begins: the call may remove its entry.
    virtual void Run(ConOwner owner, CallSite site, Call call, void* context) = 0;

protected:
    ~IOwnerCalls() = default;
};

#endif
