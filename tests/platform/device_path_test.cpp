/*
 * Checks platform::IsDeviceOrNetworkPath against a table of paths, each paired with whether it
 * should be reported as a device or network path, and then against a null pointer.
 */
#include "platform/device_path.h"

#include <gtest/gtest.h>

namespace {

TEST(DevicePath, ReservedNamesAndDeviceAndNetworkPaths) {
    const struct {
        const char* path;
        bool device;
    } cases[] = {
        {"NUL", true},
        {"nul", true},
        {"Con.cfg", true},
        {"aux.tar.gz", true},
        {"nul .txt", true},
        {"NUL:", true},
        {"C:NUL", true},
        {"C:\\games\\prn.txt", true},
        {"scripts/COM1", true},
        {"lpt9.log", true},
        {"COM\xB9", true},
        {"CONIN$", true},
        {"conout$.txt", true},
        {"\\\\.\\pipe\\game", true},
        {"//./COM1", true},
        {"\\\\?\\C:\\games\\console.png", true},
        {"\\??\\C:\\games\\console.png", true},
        {"\\\\server\\share\\positions.txt", true},
        {"//server/share/positions.txt", true},
        {"console.png", false},
        {"COM10", false},
        {"COM", false},
        {"COMA", false},
        {"nullify.cfg", false},
        {"NUL\\autoexec.cfg", false},  // only the last name is a device
        {"C:\\games\\console.png", false},
        {"\\games\\console.png", false},
        {"./aux-file.cfg", false},
        {"", false},
    };
    // Each path is streamed into the failure message, so a mismatch names its case. Reserved names
    // match whatever their case, extension, trailing space, colon, drive or folder, but longer
    // names such as COM10 do not.
    for (const auto& c : cases) EXPECT_EQ(c.device, platform::IsDeviceOrNetworkPath(c.path)) << c.path;
    // A null pointer must come back as false.
    EXPECT_FALSE(platform::IsDeviceOrNetworkPath(nullptr));
}

}  // namespace
