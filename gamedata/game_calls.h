// How code calls into the host game: the game's methods take their object
// first (thiscall in the 32-bit game), the scene graph's interface methods
// are standard calls with the object as the first argument, and a game
// object's method table is an array of 32-bit code addresses. On x86-64 (the
// tests under wine64 and natively) everything uses the platform's default
// convention. Changing a convention is one line here.
#ifndef QUORVEL_GAMEDATA_GAME_CALLS_H
#define QUORVEL_GAMEDATA_GAME_CALLS_H

#include <cstdint>

#include "gamedata/game_address.h"
#include "platform/memory_access.h"

#if defined(__i386__) || (defined(_M_IX86) && !defined(_M_X64))
#define QUORVEL_GAME_I386 1
#else
#define QUORVEL_GAME_I386 0
#endif

#if QUORVEL_GAME_I386
#if defined(_MSC_VER)
#define QUORVEL_GAME_METHOD __thiscall
#define QUORVEL_GAME_INTERFACE __stdcall
#else
#define QUORVEL_GAME_METHOD __attribute__((thiscall))
#define QUORVEL_GAME_INTERFACE __attribute__((stdcall))
#endif
#else
#define QUORVEL_GAME_METHOD
#define QUORVEL_GAME_INTERFACE
#endif

namespace gamedata {

// True in code built for i386, as the game is: the game's conventions
// apply, and a 5-byte relative jump reaches every address.
constexpr bool kI386 = QUORVEL_GAME_I386;

// Calls the game's method at address on object.
template <typename Result, typename... Arguments>
Result CallMethod(uint32_t address, void* object, Arguments... arguments) {
    using Method = Result(QUORVEL_GAME_METHOD*)(void*, Arguments...);
    return GameCode<Method>(address)(object, arguments...);
}

// The code address in slot (counted from 1) of a game object's method table.
inline uint32_t MethodTableEntry(const void* object, uint32_t slot) {
    return ReadField<uint32_t>(ReadObject(object, 0), (slot - 1) * 4);
}

// True when object's method table can be read up to slot (counted from 1)
// and that slot names memory that can be read, as code can: what
// CallVirtual and CallInterface call through. False for a null object.
inline bool HasMethod(const void* object, uint32_t slot) {
    if (!platform::IsReadableMemory(object, 4)) return false;
    return platform::IsReadableMemory(ReadObject(object, 0), slot * 4) &&
           platform::IsReadableMemory(GamePointer(MethodTableEntry(object, slot)), 1);
}

// Calls the object's own virtual method in slot (counted from 1).
template <typename Result, typename... Arguments>
Result CallVirtual(void* object, uint32_t slot, Arguments... arguments) {
    return CallMethod<Result>(MethodTableEntry(object, slot), object, arguments...);
}

// Calls the scene-graph interface method in slot (counted from 1).
template <typename Result, typename... Arguments>
Result CallInterface(void* object, uint32_t slot, Arguments... arguments) {
    using Method = Result(QUORVEL_GAME_INTERFACE*)(void*, Arguments...);
    return GameCode<Method>(MethodTableEntry(object, slot))(object, arguments...);
}

}  // namespace gamedata

#endif
