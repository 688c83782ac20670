#include "platform/code_patch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/held_threads.h"
#include "platform/jump_code.h"
#include "tests/support/qemu_user.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>

#include "platform/posix/memory_regions.h"
#endif

namespace {

enum class Protection { kRead, kReadWrite, kReadExecute, kReadWriteExecute, kOther };

const char* NameOf(Protection protection) {
    switch (protection) {
    case Protection::kRead: return "r--";
    case Protection::kReadWrite: return "rw-";
    case Protection::kReadExecute: return "r-x";
    case Protection::kReadWriteExecute: return "rwx";
    default: return "other";
    }
}

// Two adjacent pages of anonymous memory, filled with a pattern, whose
// protections the test chooses and reads back as the system reports them.
class TwoPages {
public:
    TwoPages() {
#if defined(_WIN32)
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        pageSize_ = system.dwPageSize;
        memory_ = static_cast<uint8_t*>(VirtualAlloc(nullptr, 2 * pageSize_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
#else
        pageSize_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void* memory = mmap(nullptr, 2 * pageSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        memory_ = memory != MAP_FAILED ? static_cast<uint8_t*>(memory) : nullptr;
#endif
        if (memory_ == nullptr) return;
        for (size_t i = 0; i < 2 * pageSize_; ++i) memory_[i] = static_cast<uint8_t>(i * 7 + 3);
        pattern_.assign(memory_, memory_ + 2 * pageSize_);
    }
    ~TwoPages() {
        if (memory_ == nullptr) return;
#if defined(_WIN32)
        VirtualFree(memory_, 0, MEM_RELEASE);
#else
        munmap(memory_, secondMapped_ ? 2 * pageSize_ : pageSize_);
#endif
    }
    TwoPages(const TwoPages&) = delete;
    TwoPages& operator=(const TwoPages&) = delete;

    bool Allocated() const { return memory_ != nullptr; }
    size_t PageSize() const { return pageSize_; }
    uint8_t* Boundary() const { return memory_ + pageSize_; }
    // The bytes as they were filled, and as they are now.
    const std::vector<uint8_t>& Pattern() const { return pattern_; }
    std::vector<uint8_t> FirstPage() const { return {memory_, memory_ + pageSize_}; }
    std::vector<uint8_t> Both() const { return {memory_, memory_ + 2 * pageSize_}; }

    bool Protect(int page, Protection protection) {
        void* at = memory_ + page * pageSize_;
#if defined(_WIN32)
        const DWORD flags[] = {PAGE_READONLY, PAGE_READWRITE, PAGE_EXECUTE_READ, PAGE_EXECUTE_READWRITE};
        DWORD previous = 0;
        return VirtualProtect(at, pageSize_, flags[static_cast<int>(protection)], &previous) != 0;
#else
        const int flags[] = {PROT_READ, PROT_READ | PROT_WRITE, PROT_READ | PROT_EXEC,
                             PROT_READ | PROT_WRITE | PROT_EXEC};
        return mprotect(at, pageSize_, flags[static_cast<int>(protection)]) == 0;
#endif
    }

    Protection Of(int page) const {
        const auto at = reinterpret_cast<uintptr_t>(memory_ + page * pageSize_);
#if defined(_WIN32)
        MEMORY_BASIC_INFORMATION region;
        if (VirtualQuery(reinterpret_cast<void*>(at), &region, sizeof region) != sizeof region)
            return Protection::kOther;
        switch (region.Protect) {
        case PAGE_READONLY: return Protection::kRead;
        case PAGE_READWRITE: return Protection::kReadWrite;
        case PAGE_EXECUTE_READ: return Protection::kReadExecute;
        case PAGE_EXECUTE_READWRITE: return Protection::kReadWriteExecute;
        default: return Protection::kOther;
        }
#else
        platform::MemoryRegion region{};
        if (platform::FindMemoryRegion(at, region) != platform::RegionLookup::kFound || !region.readable)
            return Protection::kOther;
        if (region.writable) return region.executable ? Protection::kReadWriteExecute : Protection::kReadWrite;
        return region.executable ? Protection::kReadExecute : Protection::kRead;
#endif
    }

    // Takes the second page away: nothing is there to write to afterwards.
    bool DropSecondPage() {
#if defined(_WIN32)
        return VirtualFree(Boundary(), pageSize_, MEM_DECOMMIT) != 0;
#else
        secondMapped_ = munmap(Boundary(), pageSize_) != 0;
        return !secondMapped_;
#endif
    }

private:
    size_t pageSize_ = 0;
    uint8_t* memory_ = nullptr;
    bool secondMapped_ = true;
    std::vector<uint8_t> pattern_;
};

// Seventeen bytes, as long as the longest cheat site.
const uint8_t kPatch[] = {0xC7, 0x41, 0x24, 0x32, 0x00, 0x00, 0x00, 0xC7, 0x41,
                          0x28, 0xC8, 0x00, 0x00, 0x00, 0xC2, 0x04, 0x00};

struct PatchCase {
    const char* what;
    Protection first, second;
    // Where the patch starts, from the boundary between the pages.
    long fromBoundary;
    size_t length;
};

// Code, with the other threads held, and the device's method table, without.
using Writer = bool (*)(void*, const void*, size_t);
const struct {
    const char* name;
    Writer write;
} kWriters[] = {{"WriteCode", &platform::WriteCode}, {"WriteProtected", &platform::WriteProtected}};

TEST(CodePatch, WritesTheBytesAndGivesEachPageBackItsProtection) {
    const PatchCase cases[] = {
        {"inside a read+execute page", Protection::kReadExecute, Protection::kReadExecute, -100, 17},
        {"at the start of a read+execute page", Protection::kReadExecute, Protection::kReadExecute, 0, 5},
        {"across two read+execute pages", Protection::kReadExecute, Protection::kReadExecute, -3, 6},
        {"one byte at the end of a page", Protection::kReadExecute, Protection::kReadExecute, -1, 1},
        {"inside a read-only page", Protection::kRead, Protection::kRead, -40, 17},
        {"inside a writable page", Protection::kReadWrite, Protection::kReadWrite, -40, 17},
        {"inside a writable, executable page", Protection::kReadWriteExecute, Protection::kReadWriteExecute, -40, 17},
#if !defined(_WIN32)
        // Windows gives the whole range the first page's protection back;
        // the memory map tells each page's apart.
        {"across read+execute and read-only", Protection::kReadExecute, Protection::kRead, -8, 17},
        {"across writable and read+execute", Protection::kReadWrite, Protection::kReadExecute, -2, 5},
#endif
    };
    for (const auto& writer : kWriters) {
        for (const PatchCase& c : cases) {
            SCOPED_TRACE(std::string(writer.name) + " " + c.what);
            TwoPages pages;
            ASSERT_TRUE(pages.Allocated());
            ASSERT_TRUE(pages.Protect(0, c.first));
            ASSERT_TRUE(pages.Protect(1, c.second));
            // As the system reports them: qemu-i386 reports a read-only page
            // as executable too.
            const Protection first = pages.Of(0), second = pages.Of(1);
            ASSERT_NE(Protection::kOther, first);
            ASSERT_NE(Protection::kOther, second);
            uint8_t* at = pages.Boundary() + c.fromBoundary;
            EXPECT_TRUE(writer.write(at, kPatch, c.length));
            std::vector<uint8_t> expected = pages.Pattern();
            std::memcpy(expected.data() + pages.PageSize() + c.fromBoundary, kPatch, c.length);
            EXPECT_EQ(expected, pages.Both());
            EXPECT_STREQ(NameOf(first), NameOf(pages.Of(0)));
            EXPECT_STREQ(NameOf(second), NameOf(pages.Of(1)));
        }
    }
}

TEST(CodePatch, WhereAnyPageIsMissingNothingIsWritten) {
    for (const auto& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        TwoPages pages;
        ASSERT_TRUE(pages.Allocated());
        ASSERT_TRUE(pages.Protect(0, Protection::kReadExecute));
        ASSERT_TRUE(pages.DropSecondPage());
        const std::vector<uint8_t> before = pages.FirstPage();
        EXPECT_FALSE(writer.write(pages.Boundary() - 4, kPatch, 8));  // half of it on the missing page
        EXPECT_FALSE(writer.write(pages.Boundary() + 16, kPatch, 4));
        EXPECT_FALSE(writer.write(nullptr, kPatch, 4));
        EXPECT_EQ(before, pages.FirstPage());
        EXPECT_STREQ(NameOf(Protection::kReadExecute), NameOf(pages.Of(0)));
    }
}

// Each write holds every other thread: two at once must not hold each
// other for good. The kernel and the game plugin patch from their own
// threads, each with its own copy of this code.
TEST(CodePatch, TwoThreadsPatchingAtOnceBothFinish) {
    if (UnderQemuUser()) GTEST_SKIP() << kQemuUserCrossedHolds;
    TwoPages pages;
    ASSERT_TRUE(pages.Allocated());
    ASSERT_TRUE(pages.Protect(0, Protection::kReadExecute));
    std::atomic<int> ready{0};
    bool written[2] = {true, true};
    const auto patch = [&](int thread) {
        ++ready;
        while (ready.load() < 2) {
        }
        for (int round = 0; round < 200; ++round)
            written[thread] &= platform::WriteCode(pages.Boundary() - 64 + 32 * thread, kPatch, sizeof kPatch);
    };
    std::thread other(patch, 1);
    patch(0);
    other.join();
    EXPECT_TRUE(written[0]);
    EXPECT_TRUE(written[1]);
}

TEST(CodePatch, NothingToWriteSucceedsAndChangesNothing) {
    TwoPages pages;
    ASSERT_TRUE(pages.Allocated());
    ASSERT_TRUE(pages.Protect(0, Protection::kRead));
    const Protection before = pages.Of(0);
    ASSERT_NE(Protection::kOther, before);
    EXPECT_TRUE(platform::WriteCode(pages.Boundary() - 8, kPatch, 0));
    EXPECT_EQ(pages.Pattern(), pages.Both());
    EXPECT_STREQ(NameOf(before), NameOf(pages.Of(0)));
}

#if defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
// The page stays executable: code written there runs.
TEST(CodePatch, WrittenCodeRuns) {
    TwoPages pages;
    ASSERT_TRUE(pages.Allocated());
    ASSERT_TRUE(pages.Protect(0, Protection::kReadExecute));
    const uint8_t returns42[] = {0xB8, 0x2A, 0x00, 0x00, 0x00, 0xC3};  // mov eax, 42; ret
    uint8_t* at = pages.Boundary() - 64;
    ASSERT_TRUE(platform::WriteCode(at, returns42, sizeof returns42));
    const auto function = reinterpret_cast<int (*)()>(reinterpret_cast<uintptr_t>(at));
    EXPECT_EQ(42, function());
}
#endif

#if defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
// Two compiled functions with the same result: a jump written over the
// first one's start leads to the second.
__attribute__((noinline)) int32_t RacedTarget(int32_t value) {
    const volatile int32_t tripled = value * 3;
    return tripled + 1;
}
__attribute__((noinline)) int32_t RacedTwin(int32_t value) {
    const volatile int32_t doubled = value * 2;
    return doubled + value + 1;
}

// clang's check of a called function's type reads the bytes at its entry,
// where the jump goes in: calls into code being rewritten go unchecked.
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
int32_t CallWhileRewritten(int32_t (*function)(int32_t), int32_t value) {
    return function(value);
}

// A thread of the game calls the function in a tight loop while a jump goes
// in and out of its first bytes, as the hook's does: every call returns
// what the function returns, whichever way it goes.
TEST(CodePatch, AThreadCallingTheCodeWhileAJumpGoesInAndOutAlwaysGetsItsResult) {
    auto* target = reinterpret_cast<uint8_t*>(&RacedTarget);
    uint8_t jump[kRelativeJumpSize];
    ASSERT_TRUE(EncodeRelativeJump(jump, target, reinterpret_cast<const void*>(&RacedTwin)));
    uint8_t original[kRelativeJumpSize];
    std::memcpy(original, target, sizeof original);

    std::atomic<bool> stop{false};
    std::atomic<long> calls{0}, wrong{0};
    std::thread caller([&] {
        // volatile: every call goes through the code as it is now.
        int32_t (*volatile entry)(int32_t) = &RacedTarget;
        while (!stop.load(std::memory_order_relaxed)) {
            if (CallWhileRewritten(entry, 7) != 22) wrong.fetch_add(1, std::memory_order_relaxed);
            calls.fetch_add(1, std::memory_order_relaxed);
        }
    });
    while (calls.load() == 0) std::this_thread::yield();
    constexpr int kRounds = 200;
    int written = 0;
    for (int round = 0; round < kRounds; ++round) {
        const long before = calls.load();
        if (!platform::WriteCode(target, jump, sizeof jump) || !platform::WriteCode(target, original, sizeof original))
            break;
        ++written;
        // Let the caller through the code between two changes.
        while (calls.load() < before + 2) std::this_thread::yield();
    }
    stop = true;
    caller.join();
    EXPECT_EQ(kRounds, written);
    EXPECT_EQ(0, wrong.load());
    EXPECT_EQ(0, std::memcmp(original, target, sizeof original));
}

// Code a thread stands still in: after one byte, a jump to itself, so its
// next instruction is always the second byte. Writing the first five bytes
// would leave it running the middle of a jump's displacement. The test
// frees it by writing two single-byte instructions over its loop, from
// where it stands; it then returns.
extern "C" void StuckTarget() __asm__("quorvel_stuck_target");
__asm__(R"(
    .text
    .globl quorvel_stuck_target
quorvel_stuck_target:
    nop
    .byte 0xEB, 0xFE
    nop
    nop
    ret
)");

TEST(CodePatch, AThreadStandingInsideTheBytesIsWaitedForAndTheWriteRefusedWhileItStays) {
    auto* target = reinterpret_cast<uint8_t*>(&StuckTarget);
    const uint8_t loop[] = {0xEB, 0xFE};
    ASSERT_EQ(0, std::memcmp(target + 1, loop, sizeof loop));
    uint8_t original[kRelativeJumpSize];
    std::memcpy(original, target, sizeof original);
    uint8_t jump[kRelativeJumpSize];
    ASSERT_TRUE(EncodeRelativeJump(jump, target, reinterpret_cast<const void*>(&RacedTwin)));

    std::thread stuck([] {
        void (*volatile entry)() = &StuckTarget;
        entry();
    });
    bool inLoop = false;
    for (int look = 0; look < 1000 && !inLoop; ++look) {
        platform::HeldThreads threads;
        const auto begin = reinterpret_cast<uintptr_t>(target);
        inLoop = threads.Hold() && threads.AnyInside(begin, begin + kRelativeJumpSize);
        if (!inLoop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(inLoop);

    EXPECT_FALSE(platform::WriteCode(target, jump, sizeof jump));
    EXPECT_EQ(0, std::memcmp(original, target, sizeof original));

    // Its own instruction starts where these bytes do: it runs them whole.
    const uint8_t through[] = {0x90, 0x90};
    const bool freed = platform::WriteCode(target + 1, through, sizeof through);
    EXPECT_TRUE(freed);
    if (freed) stuck.join();
    EXPECT_TRUE(platform::WriteCode(target + 1, loop, sizeof loop));
    if (!freed) stuck.detach();  // still looping: the test has failed anyway
}
#endif

}  // namespace
