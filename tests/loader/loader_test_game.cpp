// A stand-in game for the loader's tests: lays out the simulated game's
// world (so a kernel that arrives finds its game and hooks), loads the
// d3d8.dll its folder gives it as a game importing it would, makes a device
// and prints what it met, one fact a line: whether Direct3D 8 and a device
// came, where the device's Present lies, whether the kernel came and what
// its shared record holds. It never presents. It ends with 0 whatever the
// loader did, to show the game went on.
//
// With QUORVEL_GAME_SYSTEM_FIRST set it loads the system's d3d8.dll first
// and then its folder's by full path, so two modules carry the name, and
// says whether the kernel's jump landed on the loader's Present stub. With
// QUORVEL_GAME_TOOL set it lays out no world: a settings tool of the game's
// that opens Direct3D 8 to list display modes.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <windows.h>
#include <d3d8.h>

#include "gamesim/simulated_game.h"
#include "quorvel/loader.h"

namespace {

bool IsSet(const char* variable) { return GetEnvironmentVariableA(variable, nullptr, 0) != 0; }

using Direct3DCreate8Function = IDirect3D8*(WINAPI*)(UINT);

bool InModule(const void* address, HMODULE module) {
    HMODULE owner = nullptr;
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<const char*>(address), &owner) &&
           owner == module;
}

void ReportDevice(IDirect3D8* direct3d) {
    HWND window =
        CreateWindowExA(0, "STATIC", "loader test game", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    D3DDISPLAYMODE mode;
    D3DPRESENT_PARAMETERS parameters = {};
    IDirect3DDevice8* device = nullptr;
    if (SUCCEEDED(direct3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) {
        parameters.Windowed = TRUE;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.BackBufferFormat = mode.Format;
        parameters.hDeviceWindow = window;
        direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                               &parameters, &device);
    }
    if (device == nullptr) {
        std::printf("device no\n");
    } else {
        const void* present = (*reinterpret_cast<void* const* const*>(device))[QUORVEL_PRESENT_SLOT];
        std::printf("device yes\npresent in %s\n",
                    InModule(present, GetModuleHandleA("d3d8.dll")) ? "d3d8.dll" : "another module");
        device->Release();
    }
    DestroyWindow(window);
}

// The kernel's shared section as this process maps it.
void ReportKernel() {
    auto base = reinterpret_cast<const BYTE*>(GetModuleHandleA("Zelkor.dll"));
    if (base == nullptr) {
        std::printf("kernel missing\n");
        return;
    }
    auto headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(headers);
    for (WORD index = 0; index < headers->FileHeader.NumberOfSections; ++index, ++section) {
        if (std::memcmp(section->Name, ".VKLT", 6) != 0) continue;
        auto record = reinterpret_cast<const HookInfo*>(base + section->VirtualAddress);
        std::printf("kernel arrived\nrecord offset 0x%lX\nrecord process %s\n",
                    static_cast<unsigned long>(record->presentOffset),
                    record->targetProcessId == GetCurrentProcessId() ? "this one" : "another one");
        return;
    }
    std::printf("kernel arrived without its record\n");
}

HMODULE LoadRuntime() {
    if (!IsSet("QUORVEL_GAME_SYSTEM_FIRST")) return LoadLibraryA("d3d8.dll");
    char path[MAX_PATH];
    if (GetSystemDirectoryA(path, MAX_PATH - 16) == 0 || LoadLibraryA((std::string(path) + "\\d3d8.dll").c_str()) == nullptr)
        return nullptr;
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return LoadLibraryA((folder.substr(0, folder.find_last_of('\\') + 1) + "d3d8.dll").c_str());
}

// Where the kernel put its jump: the loader's stub, by its export.
void ReportStub(HMODULE loader) {
    if (!IsSet("QUORVEL_GAME_SYSTEM_FIRST") || loader == nullptr) return;
    auto stub = reinterpret_cast<const unsigned char*>(GetProcAddress(loader, QUORVEL_PRESENT_STUB_EXPORT));
    std::printf("%s\n", stub != nullptr && stub[0] == 0xE9 ? "jump on the loader's stub" : "no jump on the loader's stub");
}

}  // namespace

int main() {
    std::string error;
    std::unique_ptr<gamesim::SimulatedGame> game;
    const bool tool = IsSet("QUORVEL_GAME_TOOL");
    if (!tool) game = gamesim::SimulatedGame::Create(0, gamesim::World::kDefault, error);
    if (!tool && !game) {
        std::fprintf(stderr, "loader_test_game: %s\n", error.c_str());
        return 2;
    }
    HMODULE runtime = LoadRuntime();
    auto create = runtime != nullptr ? reinterpret_cast<Direct3DCreate8Function>(
                                          reinterpret_cast<void*>(GetProcAddress(runtime, "Direct3DCreate8")))
                                    : nullptr;
    IDirect3D8* direct3d = create != nullptr ? create(D3D_SDK_VERSION) : nullptr;
    std::printf("direct3d %s\n", direct3d != nullptr ? "yes" : "no");
    if (direct3d != nullptr) {
        ReportDevice(direct3d);
        direct3d->Release();
    }
    ReportKernel();
    ReportStub(runtime);
    return 0;
}
