/*
 * A bump allocator over memory mapped at kBegin. Map must succeed first, and blocks are only
 * released all at once when it is destroyed.
 */
#include "gamesim/game_heap.h"

#include "platform/memory_access.h"

namespace gamesim {

GameHeap::~GameHeap() { platform::UnmapFixedMemory(memory, kSize); }

bool GameHeap::Map() {
    memory = static_cast<uint8_t*>(platform::MapFixedMemory(kBegin, kSize));
    return memory != nullptr;
}

uint8_t* GameHeap::Allocate(uint32_t size) {
    // Rounds up to 16: 1 becomes 16, and 17 becomes 32.
    const uint32_t rounded = (size + 15u) & ~15u;
    if (memory == nullptr || rounded > kSize - used) return nullptr;
    uint8_t* block = memory + used;
    used += rounded;
    return block;
}

}  // namespace gamesim
