#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/guarded_call.h"

namespace {

int* volatile nowhere = nullptr;

// The head of the thread's exception chain where it has one (x86 Windows).
const void* ExceptionChain() {
    const void* head = nullptr;
#if defined(_WIN32) && !defined(_WIN64)
    asm volatile("movl %%fs:0, %0" : "=r"(head));
#endif
    return head;
}

TEST(GuardedCall, CodeThatReturnsRunsOnceAndItsExceptionsPassThrough) {
    int runs = 0;
    platform::Fault fault;
    auto returns = [&] { ++runs; };
    EXPECT_TRUE(platform::RunGuarded(returns, fault));
    EXPECT_EQ(1, runs);

    // The C++ handlers around the call take what the code throws, and on
    // x86 the thread's exception chain is as it was.
    const void* chain = ExceptionChain();
    auto throws = [] { throw std::runtime_error("thrown"); };
    EXPECT_THROW(platform::RunGuarded(throws, fault), std::runtime_error);
    EXPECT_EQ(chain, ExceptionChain());
    auto afterThrow = [&] { ++runs; };
    EXPECT_TRUE(platform::RunGuarded(afterThrow, fault));
    EXPECT_EQ(2, runs);
}

TEST(GuardedCall, AFaultComesBackWithWhatItLeft) {
    if (!platform::FaultsAreContained()) GTEST_SKIP() << "only Windows has structured frames";
    platform::Fault fault;
    auto reads = [] { EXPECT_EQ(0, *nowhere); };
    ASSERT_FALSE(platform::RunGuarded(reads, fault));
    EXPECT_NE(0u, fault.code);
    EXPECT_NE(nullptr, fault.address);
    EXPECT_GE(fault.registerCount, 10u);
    EXPECT_GT(fault.stackCount, 0u);
}

// The innermost frame sees the fault first; the outer one never hears of it.
TEST(GuardedCall, AnInnerFrameTakesItsOwnFault) {
    if (!platform::FaultsAreContained()) GTEST_SKIP() << "only Windows has structured frames";
    platform::Fault outer, inner;
    bool innerFaulted = false;
    auto caught = [&] {
        auto reads = [] { EXPECT_EQ(0, *nowhere); };
        innerFaulted = !platform::RunGuarded(reads, inner);
    };
    EXPECT_TRUE(platform::RunGuarded(caught, outer));
    EXPECT_TRUE(innerFaulted);
}

}  // namespace
