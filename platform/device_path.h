// Names that Windows opens as something other than a file on a local disk:
// the reserved device names (CON, NUL, COM1, LPT1, ...) in any folder and
// with any extension, paths into the device and object namespaces (\\.\,
// \\?\, \??\) and network paths (\\server\share). Opening one may wait for
// a serial port, for the other end of a pipe or for a server that is gone,
// and the game would wait with it. Told from the text alone, on every
// platform, so the rule is tested where the tests run fastest.
#ifndef QUORVEL_PLATFORM_DEVICE_PATH_H
#define QUORVEL_PLATFORM_DEVICE_PATH_H

namespace platform {

// True when Windows would take path as a device or a network place; null
// is neither.
bool IsDeviceOrNetworkPath(const char* path);

}  // namespace platform

#endif
