#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "gamedata/game_versions.h"
#include "kernel/service/game_memory.h"
#include "platform/memory_access.h"

namespace {

// Clear of everything on every platform the tests run on: the simulated
// game's heap lies here too, and is not laid out in these tests.
constexpr uintptr_t kFreeAddress = 0x10000000;

TEST(MemoryAccess, FixedMemoryIsMappedThereOrNotAtAll) {
    void* memory = platform::MapFixedMemory(kFreeAddress, 0x10000);
    ASSERT_EQ(reinterpret_cast<void*>(kFreeAddress), memory);
    EXPECT_TRUE(platform::IsReadableMemory(memory, 0x10000));
    std::memset(memory, 0xAB, 0x10000);  // writable to the end
    EXPECT_EQ(nullptr, platform::MapFixedMemory(kFreeAddress + 0x8000, 0x1000));
    platform::UnmapFixedMemory(memory, 0x10000);
    EXPECT_FALSE(platform::IsReadableMemory(memory, 4));
}

TEST(MemoryAccess, ReadableMemoryIsToldFromUnmapped) {
    const int local = 7;
    EXPECT_TRUE(platform::IsReadableMemory(&local, sizeof local));
    EXPECT_FALSE(platform::IsReadableMemory(nullptr, 4));
    EXPECT_FALSE(platform::IsReadableMemory(reinterpret_cast<const void*>(kFreeAddress), 4));
}

// Constant data: readable, never writable.
const uint32_t kConstantWord = 0x12345678;

TEST(MemoryAccess, WritableLengthStopsWhereWritingWouldFault) {
    const size_t size = 0x10000;
    auto* memory = static_cast<uint8_t*>(platform::MapFixedMemory(kFreeAddress, size));
    ASSERT_NE(nullptr, memory);
    const struct {
        const void* address;
        size_t most;
        size_t expected;
    } cases[] = {
        {memory, size, size},
        {memory, 16, 16},               // no further than asked
        {memory + size - 8, 0x100, 8},  // up to the end of the mapping
        {memory + size, 4, 0},          // nothing mapped
        {&kConstantWord, 4, 0},         // readable only
        {nullptr, 4, 0},
        {memory, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, platform::WritableLength(c.address, c.most)) << c.address;
    platform::UnmapFixedMemory(memory, size);
    EXPECT_TRUE(platform::IsReadableMemory(&kConstantWord, sizeof kConstantWord));
}

// As in the shell and the tests: the kernel is loaded where no game is.
TEST(GameMemory, WithoutAGameThereIsNoVersionAndNoPlayer) {
    GameMemory memory;
    EXPECT_EQ(-1, memory.Version());
    EXPECT_EQ(nullptr, memory.FindPlayerObject());
}

}  // namespace
