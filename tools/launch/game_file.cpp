#include "tools/launch/game_file.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "tools/launch/launch_error.h"

namespace {

#ifdef _WIN64
constexpr uint16_t kOwnMachine = IMAGE_FILE_MACHINE_AMD64;
constexpr uint16_t kOtherMachine = IMAGE_FILE_MACHINE_I386;
constexpr const char* kOtherWidth = "a 32-bit program: use the 32-bit launcher";
#else
constexpr uint16_t kOwnMachine = IMAGE_FILE_MACHINE_I386;
constexpr uint16_t kOtherMachine = IMAGE_FILE_MACHINE_AMD64;
constexpr const char* kOtherWidth = "a 64-bit program: use the 64-bit launcher";
#endif

uint16_t Little16(const unsigned char* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

uint32_t Little32(const unsigned char* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// The machine field of the PE header, or false when the file has none.
bool ReadMachine(const std::string& path, uint16_t& machine) {
    std::ifstream file(path, std::ios::binary);
    unsigned char dosHeader[64];
    if (!file.read(reinterpret_cast<char*>(dosHeader), sizeof dosHeader)) return false;
    if (dosHeader[0] != 'M' || dosHeader[1] != 'Z') return false;
    unsigned char peHeader[6];
    if (!file.seekg(Little32(dosHeader + 0x3C)) || !file.read(reinterpret_cast<char*>(peHeader), sizeof peHeader)) {
        return false;
    }
    if (Little32(peHeader) != 0x00004550) return false;  // "PE\0\0"
    machine = Little16(peHeader + 4);
    return true;
}

}  // namespace

GameFile FindGameFile(const std::string& givenPath) {
    char fullPath[MAX_PATH];
    char* filePart = nullptr;
    DWORD length = GetFullPathNameA(givenPath.c_str(), sizeof fullPath, fullPath, &filePart);
    if (length == 0 || length >= sizeof fullPath || filePart == nullptr) {
        throw LaunchError("game not found: " + givenPath);
    }
    DWORD attributes = GetFileAttributesA(fullPath);
    if (attributes == INVALID_FILE_ATTRIBUTES) throw LaunchError("game not found: " + std::string(fullPath));
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        throw LaunchError(std::string(fullPath) + " is a directory; name the game's .exe file");
    }
    GameFile game;
    game.path = fullPath;
    game.name = filePart;
    game.directory.assign(fullPath, filePart);
    return game;
}

void CheckGameMachine(const GameFile& game) {
    uint16_t machine = 0;
    if (!ReadMachine(game.path, machine)) throw LaunchError(game.path + " is not a Windows program");
    if (machine == kOwnMachine) return;
    if (machine == kOtherMachine) throw LaunchError(game.path + " is " + kOtherWidth);
    char number[8];
    std::snprintf(number, sizeof number, "%04X", machine);
    throw LaunchError(game.path + " is not an x86 program (machine " + number + ")");
}
