// Memory for the simulated game's objects: a range mapped at a fixed address
// below 4 GB (so 32-bit game pointers reach it on x86-64 too, and clear of
// the shadow memory AddressSanitizer keeps on i386), handed out front to
// back and given back whole.
#ifndef QUORVEL_GAMESIM_GAME_HEAP_H
#define QUORVEL_GAMESIM_GAME_HEAP_H

#include <cstdint>

namespace gamesim {

class GameHeap {
public:
    static constexpr uint32_t kBegin = 0x10000000;
    static constexpr uint32_t kSize = 0x00400000;

    GameHeap() = default;
    ~GameHeap();
    GameHeap(const GameHeap&) = delete;
    GameHeap& operator=(const GameHeap&) = delete;

    // False when the range is in use.
    bool Map();
    // size zeroed bytes, 16-byte aligned, executable too; null when full.
    uint8_t* Allocate(uint32_t size);

private:
    uint8_t* memory = nullptr;
    uint32_t used = 0;
};

}  // namespace gamesim

#endif
