// Game memory is 32-bit addressed in every build: each pointer stored in the
// game's memory is a 32-bit value, and everything the game (or the simulated
// game) lays out lies below 4 GB. These are the only conversions between
// such an address and a pointer.
#ifndef QUORVEL_GAMEDATA_GAME_ADDRESS_H
#define QUORVEL_GAMEDATA_GAME_ADDRESS_H

#include <cstdint>
#include <cstring>

namespace gamedata {

template <typename T = uint8_t>
T* GamePointer(uint32_t address) {
    return reinterpret_cast<T*>(static_cast<uintptr_t>(address));
}

// The game's code at address, as a function of the given type.
template <typename Function>
Function GameCode(uint32_t address) {
    return reinterpret_cast<Function>(static_cast<uintptr_t>(address));
}

// The address of something in game memory; it lies below 4 GB.
inline uint32_t GameAddress(const void* pointer) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

// A value at a byte offset of a game object, read and written whole even
// where the game placed it unaligned.
template <typename T>
T ReadField(const void* object, uint32_t offset) {
    T value;
    std::memcpy(&value, static_cast<const uint8_t*>(object) + offset, sizeof value);
    return value;
}

template <typename T>
void WriteField(void* object, uint32_t offset, T value) {
    std::memcpy(static_cast<uint8_t*>(object) + offset, &value, sizeof value);
}

// The object whose address is stored at a byte offset of another; null for
// a stored 0.
inline uint8_t* ReadObject(const void* object, uint32_t offset) {
    return GamePointer(ReadField<uint32_t>(object, offset));
}

// The object whose address is stored in the cell at address.
inline uint8_t* ReadCell(uint32_t address) { return ReadObject(GamePointer(address), 0); }

}  // namespace gamedata

#endif
