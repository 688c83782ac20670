// Linux has no call that suspends another thread: each one is sent a signal
// whose handler records where the thread stood and waits there until the
// hold ends, as garbage collectors stop the world. The signal (SIGPWR) is
// taken for this once the first hold happens; a stray one is ignored.
// Threads that block the signals from outside for good cannot be stopped
// and are left out: service threads such as qemu-user's own (Linux is the
// tests' and the shell's platform; the game's is Windows).
#include "platform/held_threads.h"

#include <dirent.h>
#include <sched.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

constexpr int kHoldSignal = SIGPWR;
constexpr uint32_t kMaxThreads = 4096;
constexpr long kStopWaitNs = 1000L * 1000 * 1000;

// What the holder and the handlers share; static, so handlers touch no heap.
// generation is odd while a hold is on: a handler waits while it stays the
// value it saw. inside counts the handlers running, so a new hold starts
// only once the last one's threads have left.
struct HoldRecord {
    std::atomic<uint32_t> generation{0};
    std::atomic<uint32_t> inside{0};
    std::atomic<uint32_t> count{0};
    pid_t tids[kMaxThreads];
    uintptr_t ips[kMaxThreads];
    // The generation in which each thread arrived; its ip is then valid.
    std::atomic<uint32_t> arrivedIn[kMaxThreads];
};

HoldRecord record;
std::mutex holdLock;
std::once_flag handlerInstalled;

pid_t CurrentThreadId() { return static_cast<pid_t>(syscall(SYS_gettid)); }

uintptr_t InstructionPointer(void* context) {
    const auto* machine = &static_cast<ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    return static_cast<uintptr_t>(machine->gregs[REG_RIP]);
#elif defined(__i386__)
    return static_cast<uintptr_t>(machine->gregs[REG_EIP]);
#else
    (void)machine;
    return 0;  // unknown: never taken for inside a range
#endif
}

void OnHoldSignal(int, siginfo_t*, void* context) {
    const int savedErrno = errno;
    record.inside.fetch_add(1);
    const uint32_t generation = record.generation.load();
    if (generation % 2 == 1) {
        const pid_t self = CurrentThreadId();
        const uint32_t count = record.count.load();
        for (uint32_t slot = 0; slot < count; ++slot) {
            if (record.tids[slot] != self) continue;
            if (record.arrivedIn[slot].load() == generation) break;  // a second signal of the same hold
            record.ips[slot] = InstructionPointer(context);
            record.arrivedIn[slot].store(generation);
            while (record.generation.load() == generation) sched_yield();
            break;
        }
    }
    record.inside.fetch_sub(1);
    errno = savedErrno;
}

void InstallHandler() {
    struct sigaction action {};
    action.sa_sigaction = &OnHoldSignal;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    // Only the signal itself is blocked while the handler runs: a thread
    // still in it from the last hold must not look like one that blocks
    // every signal.
    sigemptyset(&action.sa_mask);
    sigaction(kHoldSignal, &action, nullptr);
}

// Whether the thread's mask holds the signals that come from outside (a
// service thread leaves only the faults of its own instructions open).
bool BlocksSignalsFromOutside(pid_t tid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/status", static_cast<int>(tid));
    FILE* status = std::fopen(path, "r");
    if (status == nullptr) return false;
    unsigned long long mask = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "SigBlk:", 7) != 0) continue;
        mask = std::strtoull(line + 7, nullptr, 16);
        break;
    }
    std::fclose(status);
    unsigned long long fromOutside = 0;
    for (const int signal : {SIGHUP, SIGINT, SIGUSR1, SIGUSR2, SIGALRM, SIGTERM, kHoldSignal})
        fromOutside |= 1ull << (signal - 1);
    return (mask & fromOutside) == fromOutside;
}

// Such a thread would never arrive. A thread blocks every signal for a
// moment now and then (the C library does around a clone, qemu-user around a
// signal's return): it is looked at again before it is left out.
bool NeverArrives(pid_t tid) {
    for (int look = 0; look < 3; ++look) {
        if (!BlocksSignalsFromOutside(tid)) return false;
        const timespec pause{0, 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    return true;
}

long ElapsedNs(const timespec& since) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - since.tv_sec) * 1000L * 1000 * 1000 + (now.tv_nsec - since.tv_nsec);
}

bool Exists(pid_t tid) { return syscall(SYS_tgkill, getpid(), tid, 0) == 0 || errno != ESRCH; }

}  // namespace

struct HeldThreads::Thread {
    pid_t tid;
    bool signalled;
};

HeldThreads::HeldThreads() {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return;  // no way to list them: nothing is held
    const pid_t self = CurrentThreadId();
    while (const dirent* entry = readdir(tasks)) {
        const auto tid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (tid > 0 && tid != self && !NeverArrives(tid)) threads.push_back({tid, false});
    }
    closedir(tasks);
}

HeldThreads::~HeldThreads() { Release(); }

bool HeldThreads::Hold() {
    if (held) return true;
    if (threads.size() > kMaxThreads) return false;
    std::call_once(handlerInstalled, &InstallHandler);
    holdLock.lock();
    // The last hold's threads leave their handlers first.
    while (record.inside.load() != 0) sched_yield();
    record.count.store(static_cast<uint32_t>(threads.size()));
    for (size_t slot = 0; slot < threads.size(); ++slot) {
        record.tids[slot] = threads[slot].tid;
        record.arrivedIn[slot].store(0);
    }
    const uint32_t generation = record.generation.fetch_add(1) + 1;
    held = true;
    for (Thread& thread : threads) thread.signalled = syscall(SYS_tgkill, getpid(), thread.tid, kHoldSignal) == 0;
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (size_t slot = 0; slot < threads.size(); ++slot) {
        // A thread that ended meanwhile never arrives.
        while (threads[slot].signalled && record.arrivedIn[slot].load() != generation && Exists(threads[slot].tid)) {
            if (ElapsedNs(start) > kStopWaitNs) {
                Release();
                return false;
            }
            sched_yield();
        }
    }
    return true;
}

bool HeldThreads::AnyInside(uintptr_t begin, uintptr_t end) const {
    if (!held) return false;
    const uint32_t generation = record.generation.load();
    for (size_t slot = 0; slot < threads.size(); ++slot) {
        if (record.arrivedIn[slot].load() != generation) continue;
        const uintptr_t ip = record.ips[slot];
        if (ip > begin && ip < end) return true;
    }
    return false;
}

void HeldThreads::Release() {
    if (!held) return;
    record.generation.fetch_add(1);
    held = false;
    holdLock.unlock();
}

}  // namespace platform
