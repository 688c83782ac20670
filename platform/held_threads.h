// The process's other threads stopped where they stand while code changes
// under them, as the established hooking libraries do: a thread that ran
// on through bytes being rewritten could execute half of the old and half
// of the new, and one stopped between two of the rewritten bytes'
// instructions would resume in the middle of the new ones. Used by
// WriteCode; posix/ and win32/ sides.
#ifndef QUORVEL_PLATFORM_HELD_THREADS_H
#define QUORVEL_PLATFORM_HELD_THREADS_H

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace platform {

class HeldThreads {
public:
    // Lists the process's other threads as they are now. It allocates, so
    // it comes before Hold: a held thread may hold the heap's lock.
    HeldThreads();
    // Releases them, if held.
    ~HeldThreads();
    HeldThreads(const HeldThreads&) = delete;
    HeldThreads& operator=(const HeldThreads&) = delete;

    // Stops every listed thread and records where each stands, one holder
    // at a time. False when one did not stop within a second (on Linux,
    // where a thread stops in a signal handler) or another holder kept them
    // for two seconds (on Windows); none is held then. Between Hold and
    // Release the caller allocates nothing and takes no lock.
    bool Hold();
    // Whether a held thread's next instruction lies strictly inside
    // begin..end: rewriting those bytes would resume it mid-instruction. A
    // thread at begin itself runs whatever whole instruction starts there.
    bool AnyInside(uintptr_t begin, uintptr_t end) const;
    void Release();

private:
    struct Thread;
    std::vector<Thread> threads;
    bool held = false;
};

// Runs write with the other threads held at a moment when none stands
// strictly inside begin..end, letting them run a millisecond between tries;
// false, without running it, when the threads cannot be held or one is
// still inside after about 200 tries. write allocates nothing and takes no
// lock.
template <typename Write>
bool WriteWithThreadsOutside(uintptr_t begin, uintptr_t end, Write write) {
    constexpr int kTries = 200;
    HeldThreads threads;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (!threads.Hold()) return false;
        if (!threads.AnyInside(begin, end)) return write();
        threads.Release();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace platform

#endif
