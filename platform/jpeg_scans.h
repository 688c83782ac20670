// How many scans a JPEG file holds, read from its markers without decoding:
// each scan of a progressive JPEG is a pass over the whole image, so a small
// file of thousands of scans keeps a decoder busy for minutes.
#ifndef QUORVEL_PLATFORM_JPEG_SCANS_H
#define QUORVEL_PLATFORM_JPEG_SCANS_H

#include <cstddef>
#include <cstdint>

namespace platform {

// The start-of-scan markers from the start of the file to its end marker or
// its last byte, counted no further than most + 1. 0 for bytes that do not
// start as a JPEG file.
int CountJpegScans(const uint8_t* bytes, size_t size, int most);

}  // namespace platform

#endif
