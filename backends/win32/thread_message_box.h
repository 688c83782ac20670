// The fatal-error box of the game: MessageBoxA on a thread of its own, so
// the frame that failed goes on at once.
#ifndef QUORVEL_PLATFORM_THREAD_MESSAGE_BOX_H
#define QUORVEL_PLATFORM_THREAD_MESSAGE_BOX_H

#include "kernel/service/fatal_error.h"

namespace backends {

class ThreadMessageBox final : public IFatalErrorBox {
public:
    // Never waits for the box. When no thread can be started no box shows.
    void Show(const char* text) override;
};

}  // namespace backends

#endif
