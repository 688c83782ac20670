// SuspendThread on each of the process's other threads, as MinHook and
// Detours do; GetThreadContext then waits until the suspension has taken
// effect and tells where the thread stands. Threads started after the list
// was made are not held. The list comes from NtGetNextThread where the
// system has it (Vista on): Toolhelp's snapshot of every thread of the
// system takes tens of milliseconds under Wine.
//
// Two threads holding at once would suspend each other for good, and the
// kernel and the game plugin each have their own copy of this code: one
// mutex named after the process serves every copy.
#include "platform/held_threads.h"

#include <windows.h>
#include <tlhelp32.h>

#include <cwchar>

namespace platform {

struct HeldThreads::Thread {
    HANDLE handle;
    bool suspended;
    uintptr_t ip;
};

namespace {

constexpr DWORD kThreadAccess = THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION;

bool ReadInstructionPointer(HANDLE thread, uintptr_t& ip) {
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    if (!GetThreadContext(thread, &context)) return false;
#if defined(_WIN64)
    ip = static_cast<uintptr_t>(context.Rip);
#else
    ip = static_cast<uintptr_t>(context.Eip);
#endif
    return true;
}

using NextThreadFunction = LONG(NTAPI*)(HANDLE process, HANDLE thread, ACCESS_MASK access, ULONG attributes,
                                        ULONG flags, HANDLE* next);

NextThreadFunction FindNextThreadFunction() {
    return reinterpret_cast<NextThreadFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtGetNextThread")));
}

std::vector<HANDLE> OtherThreadsOneByOne(NextThreadFunction next) {
    std::vector<HANDLE> threads;
    const DWORD self = GetCurrentThreadId();
    const auto keep = [&threads, self](HANDLE thread) {
        if (GetThreadId(thread) == self)
            CloseHandle(thread);
        else
            threads.push_back(thread);
    };
    HANDLE thread = nullptr, following = nullptr;
    while (next(GetCurrentProcess(), thread, kThreadAccess, 0, 0, &following) >= 0) {
        if (thread != nullptr) keep(thread);
        thread = following;
    }
    if (thread != nullptr) keep(thread);
    return threads;
}

std::vector<HANDLE> OtherThreadsFromSnapshot() {
    std::vector<HANDLE> threads;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return threads;
    const DWORD process = GetCurrentProcessId(), self = GetCurrentThreadId();
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != process || entry.th32ThreadID == self) continue;
        HANDLE thread = OpenThread(kThreadAccess, FALSE, entry.th32ThreadID);
        if (thread != nullptr) threads.push_back(thread);
    }
    CloseHandle(snapshot);
    return threads;
}

// Null when the system has none to give: holds then go unserialised, as
// before there was a second patcher.
HANDLE HoldMutex() {
    static const HANDLE mutex = [] {
        wchar_t name[64];
        std::swprintf(name, sizeof name / sizeof name[0], L"Local\\quorvel-held-threads-%lu",
                      static_cast<unsigned long>(GetCurrentProcessId()));
        return CreateMutexW(nullptr, FALSE, name);
    }();
    return mutex;
}

// Long enough for any other write to finish; a holder that never lets go
// (its thread ended mid-write) costs this write, not the game.
constexpr DWORD kHoldWaitMs = 2000;

bool TakeHoldMutex() {
    HANDLE mutex = HoldMutex();
    if (mutex == nullptr) return true;
    const DWORD waited = WaitForSingleObject(mutex, kHoldWaitMs);
    return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

void GiveHoldMutex() {
    if (HANDLE mutex = HoldMutex()) ReleaseMutex(mutex);
}

}  // namespace

HeldThreads::HeldThreads() {
    static const NextThreadFunction next = FindNextThreadFunction();
    for (HANDLE thread : next != nullptr ? OtherThreadsOneByOne(next) : OtherThreadsFromSnapshot())
        threads.push_back({thread, false, 0});
}

HeldThreads::~HeldThreads() {
    Release();
    for (const Thread& thread : threads) CloseHandle(thread.handle);
}

// A thread that ended since the list was made cannot be suspended and is
// no longer in the way. One whose place cannot be read (it is ending) is
// held all the same and taken for outside any range, as MinHook does.
bool HeldThreads::Hold() {
    if (held) return true;
    if (!TakeHoldMutex()) return false;
    held = true;
    for (Thread& thread : threads) {
        thread.suspended = SuspendThread(thread.handle) != static_cast<DWORD>(-1);
        if (thread.suspended && !ReadInstructionPointer(thread.handle, thread.ip)) thread.ip = 0;
    }
    return true;
}

bool HeldThreads::AnyInside(uintptr_t begin, uintptr_t end) const {
    if (!held) return false;
    for (const Thread& thread : threads)
        if (thread.suspended && thread.ip > begin && thread.ip < end) return true;
    return false;
}

void HeldThreads::Release() {
    if (!held) return;
    for (Thread& thread : threads) {
        if (thread.suspended) ResumeThread(thread.handle);
        thread.suspended = false;
    }
    held = false;
    GiveHoldMutex();
}

}  // namespace platform
