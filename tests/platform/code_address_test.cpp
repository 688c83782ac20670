/*
 * Checks how platform::IsCodeAddress and IsCallable tell code from data. The program's own
 * functions count as code. Null, writable and read-only globals, the stack and the heap do not.
 * AnonymousPage owns one read-write page, freed in its destructor; a test calls MakeExecutable on
 * it in the middle to show that the page's current protection decides the answer.
 */
#include "platform/code_address.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {

int Answer() { return 42; }

int writableData[4] = {1, 2, 3, 4};
const char readOnlyData[] = "not code";

TEST(CodeAddress, FunctionsOfTheProgramAreCode) {
    EXPECT_TRUE(platform::IsCallable(&Answer));
    EXPECT_TRUE(platform::IsCallable(&platform::IsCodeAddress));
}

TEST(CodeAddress, NullAndDataAreNotCode) {
    const int onTheStack = 0;
    const auto onTheHeap = std::make_unique<int>(0);
    EXPECT_FALSE(platform::IsCodeAddress(nullptr));
    EXPECT_FALSE(platform::IsCodeAddress(writableData));
    EXPECT_FALSE(platform::IsCodeAddress(readOnlyData));
    EXPECT_FALSE(platform::IsCodeAddress(&onTheStack));
    EXPECT_FALSE(platform::IsCodeAddress(onTheHeap.get()));
}

// Memory that no program or library was loaded into, as a patch thunk or a
// simulated game's code lives in: the protection it has now decides.
class AnonymousPage {
public:
    static constexpr size_t kSize = 4096;
    AnonymousPage() {
#if defined(_WIN32)
        page_ = VirtualAlloc(nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
#else
        page_ = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap signals failure with MAP_FAILED, not null; turning it into null lets Allocated and
        // the destructor test a single value.
        if (page_ == MAP_FAILED) page_ = nullptr;
#endif
    }
    ~AnonymousPage() {
#if defined(_WIN32)
        if (page_ != nullptr) VirtualFree(page_, 0, MEM_RELEASE);
#else
        if (page_ != nullptr) munmap(page_, kSize);
#endif
    }
    // Copies are deleted so exactly one object frees the page; a copy would free it twice.
    AnonymousPage(const AnonymousPage&) = delete;
    AnonymousPage& operator=(const AnonymousPage&) = delete;

    // Swaps write access for execute, going from read-write to read+execute; returns false if the
    // system refuses.
    bool MakeExecutable() {
#if defined(_WIN32)
        DWORD previous = 0;
        return VirtualProtect(page_, kSize, PAGE_EXECUTE_READ, &previous) != 0;
#else
        return mprotect(page_, kSize, PROT_READ | PROT_EXEC) == 0;
#endif
    }
    const char* At(size_t offset) const { return static_cast<const char*>(page_) + offset; }
    bool Allocated() const { return page_ != nullptr; }

private:
    void* page_ = nullptr;
};

TEST(CodeAddress, AnonymousMemoryIsCodeOnceExecutable) {
    AnonymousPage page;
    ASSERT_TRUE(page.Allocated());
    // While the page is only read-write it must not count as code.
    EXPECT_FALSE(platform::IsCodeAddress(page.At(0)));
    ASSERT_TRUE(page.MakeExecutable());
    EXPECT_TRUE(platform::IsCodeAddress(page.At(0)));
    // Offset kSize - 1, 4095, is the last byte of the allocation, so the whole span is covered.
    EXPECT_TRUE(platform::IsCodeAddress(page.At(AnonymousPage::kSize - 1)));
}

}  // namespace
