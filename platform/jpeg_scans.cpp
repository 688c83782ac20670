#include "platform/jpeg_scans.h"

namespace platform {

namespace {

constexpr uint8_t kStartOfImage = 0xD8, kEndOfImage = 0xD9, kStartOfScan = 0xDA;

// Markers that stand alone, without a length: the restart markers, and the
// start and end of the image.
bool StandsAlone(uint8_t marker) { return (marker >= 0xD0 && marker <= 0xD9) || marker == 0x01; }

// The offset of the next marker's 0xFF after a scan's entropy-coded data
// from at on: there 0xFF is followed by 0x00 (a stuffed byte), by a restart
// marker, or by more 0xFF fill bytes.
size_t SkipEntropyCodedData(const uint8_t* bytes, size_t size, size_t at) {
    for (; at + 1 < size; ++at) {
        if (bytes[at] != 0xFF) continue;
        const uint8_t next = bytes[at + 1];
        if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) return at;
    }
    return size;
}

}  // namespace

int CountJpegScans(const uint8_t* bytes, size_t size, int most) {
    if (bytes == nullptr || size < 2 || bytes[0] != 0xFF || bytes[1] != kStartOfImage) return 0;
    int scans = 0;
    size_t at = 2;
    while (at + 1 < size && scans <= most) {
        if (bytes[at] != 0xFF) return scans;  // not a marker: damaged, nothing more to count
        const uint8_t marker = bytes[at + 1];
        at += 2;
        if (marker == 0xFF) {
            --at;  // a fill byte before the marker
            continue;
        }
        if (marker == kEndOfImage) break;
        if (StandsAlone(marker)) continue;
        if (at + 1 >= size) break;
        at += static_cast<size_t>(bytes[at]) << 8 | bytes[at + 1];
        if (marker == kStartOfScan) {
            ++scans;
            at = SkipEntropyCodedData(bytes, size, at);
        }
    }
    return scans;
}

}  // namespace platform
