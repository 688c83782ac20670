// Rewriting bytes of machine code in place: the host game's code, which the
// system keeps read-only and executable.
#ifndef QUORVEL_PLATFORM_CODE_PATCH_H
#define QUORVEL_PLATFORM_CODE_PATCH_H

#include <cstddef>

namespace platform {

// Makes the pages under address..address+length writable and executable,
// copies length bytes there, and gives the pages back the protection they
// had, with every other thread of the process held (held_threads.h), so
// none runs the bytes half-written. A thread held with its next
// instruction strictly inside the range would resume in the middle of the
// new bytes: the write lets the threads run a millisecond and tries again,
// and gives up after about 200 tries. False, with nothing written, when the
// range is not all mapped or cannot be made writable, the threads cannot
// be held, or one stays inside the range. Length 0 writes nothing and
// succeeds. Nothing else may change the range's protection meanwhile.
bool WriteCode(void* address, const void* bytes, size_t length);

// Writes length bytes into memory the system may keep read-only (the
// device's method table) and gives every page the protection it had,
// execute included, without holding other threads: for aligned pointers,
// which others read whole. False, with nothing written, when the pages are
// not all mapped or cannot be made writable.
bool WriteProtected(void* address, const void* bytes, size_t length);

}  // namespace platform

#endif
