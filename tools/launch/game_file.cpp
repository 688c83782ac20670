#include "tools/launch/game_file.h"

#include <cstdint>
#include <cstdio>

#include "platform/win32/wide_path.h"
#include "tools/launch/launch_error.h"
#include "tools/launch/module_file.h"
#include "tools/launch/owned.h"

namespace {

#ifdef _WIN64
constexpr uint16_t kOwnMachine = IMAGE_FILE_MACHINE_AMD64;
constexpr uint16_t kOwnMagic = IMAGE_NT_OPTIONAL_HDR64_MAGIC;
constexpr uint16_t kOtherMachine = IMAGE_FILE_MACHINE_I386;
constexpr const char* kOtherWidth = "a 32-bit program: use the 32-bit launcher";
#else
constexpr uint16_t kOwnMachine = IMAGE_FILE_MACHINE_I386;
constexpr uint16_t kOwnMagic = IMAGE_NT_OPTIONAL_HDR32_MAGIC;
constexpr uint16_t kOtherMachine = IMAGE_FILE_MACHINE_AMD64;
constexpr const char* kOtherWidth = "a 64-bit program: use the 64-bit launcher";
#endif

uint16_t Little16(const unsigned char* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

uint32_t Little32(const unsigned char* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// The PE file header and the optional header's magic after it.
struct ProgramHeaders {
    uint16_t machine = 0;
    uint16_t sections = 0;
    uint16_t characteristics = 0;
    uint16_t optionalMagic = 0;
};

// False when the file has no PE header. A header cut short leaves the
// fields after it zero, which no runnable program has.
bool ReadHeaders(const std::string& path, ProgramHeaders& headers) {
    UniqueHandle file(CreateFileW(platform::WidePath(path.c_str()).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    unsigned char dosHeader[64];
    DWORD read = 0;
    if (!ReadFile(file.Get(), dosHeader, sizeof dosHeader, &read, nullptr) || read < sizeof dosHeader) return false;
    if (dosHeader[0] != 'M' || dosHeader[1] != 'Z') return false;
    // Signature, the 20-byte file header, the optional header's magic.
    unsigned char peHeader[26] = {};
    LARGE_INTEGER position = {};
    position.QuadPart = Little32(dosHeader + 0x3C);
    if (!SetFilePointerEx(file.Get(), position, nullptr, FILE_BEGIN)) return false;
    if (!ReadFile(file.Get(), peHeader, sizeof peHeader, &read, nullptr)) return false;
    if (read < 6 || Little32(peHeader) != 0x00004550) return false;  // "PE\0\0"
    headers.machine = Little16(peHeader + 4);
    headers.sections = Little16(peHeader + 6);
    headers.characteristics = Little16(peHeader + 22);
    if (Little16(peHeader + 20) >= 2) headers.optionalMagic = Little16(peHeader + 24);
    return true;
}

// Wine hands a file it cannot map as a program to its DOS emulator instead
// of failing: such a file is refused here.
bool IsRunnable(const ProgramHeaders& headers) {
    return headers.sections > 0 && (headers.characteristics & IMAGE_FILE_EXECUTABLE_IMAGE) != 0 &&
           headers.optionalMagic == kOwnMagic;
}

}  // namespace

GameFile FindGameFile(const std::string& givenPath) {
    const std::string fullPath = FullPath(givenPath);
    const size_t nameStart = fullPath.find_last_of("\\/") + 1;
    if (nameStart == 0 || nameStart == fullPath.size()) throw LaunchError("game not found: " + givenPath);
    DWORD attributes = GetFileAttributesW(platform::WidePath(fullPath.c_str()).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) throw LaunchError("game not found: " + fullPath);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        throw LaunchError(fullPath + " is a directory; name the game's .exe file");
    }
    GameFile game;
    game.path = fullPath;
    game.name = fullPath.substr(nameStart);
    game.directory = fullPath.substr(0, nameStart);
    return game;
}

void CheckGameMachine(const GameFile& game) {
    ProgramHeaders headers;
    if (!ReadHeaders(game.path, headers)) throw LaunchError(game.path + " is not a Windows program");
    if (headers.machine == kOtherMachine) throw LaunchError(game.path + " is " + kOtherWidth);
    if (headers.machine != kOwnMachine) {
        char number[8];
        std::snprintf(number, sizeof number, "%04X", headers.machine);
        throw LaunchError(game.path + " is not an x86 program (machine " + number + ")");
    }
    if (!IsRunnable(headers)) throw LaunchError(game.path + " is not a Windows program");
}
