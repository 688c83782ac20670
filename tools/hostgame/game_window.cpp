/*
 * Creates the host game's top-level window and turns its messages into flags that the frame loop
 * polls. Create registers the class, sizes the frame so the client area is width by height, and
 * passes the GameWindow through CreateWindowA's creation parameter. Procedure stores that pointer
 * in the window's user data and writes the size, Escape and close state into the object. Each Take
 * method reads its flag and clears it, so every event is reported once.
 */
#include "tools/hostgame/game_window.h"

#include <cstdio>

namespace {

const char kClassName[] = "QuorvelHostGame";
const char kTitle[] = "Quorvel host game";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Create(uint32_t width, uint32_t height, std::string& error) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    // Registering fails while the class already exists, so a second GameWindow cannot be created
    // while one lives. The destructor unregisters the class.
    if (RegisterClassA(&windowClass) == 0) {
        error = "cannot register the window class";
        return nullptr;
    }
    RECT frame = {0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    // Grows the rectangle by the border and caption, so the client area, not the outer frame, gets
    // the asked size.
    AdjustWindowRect(&frame, kStyle, FALSE);
    std::unique_ptr<GameWindow> game(new GameWindow(width, height));
    game->window = CreateWindowA(kClassName, kTitle, kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                 frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                                 game.get());
    if (game->window == nullptr) {
        error = "cannot create the window";
        return nullptr;
    }
    ShowWindow(game->window, SW_SHOW);
    return game;
}

GameWindow::~GameWindow() {
    // DestroyWindow sends WM_DESTROY, which clears window and posts the quit message. The class
    // can only be unregistered after its window is gone.
    if (window != nullptr) DestroyWindow(window);
    UnregisterClassA(kClassName, GetModuleHandleA(nullptr));
}

bool GameWindow::HandleMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The quit that WM_DESTROY posts comes only through the queue, so it is caught here as
        // well.
        if (message.message == WM_QUIT) closed = true;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return !closed;
}

bool GameWindow::TakeResize() {
    const bool taken = resized;
    resized = false;
    return taken;
}

bool GameWindow::TakeEscape() {
    const bool taken = escaped;
    escaped = false;
    return taken;
}

void GameWindow::ShowFrameCount(uint32_t frames) {
    char title[64];
    std::snprintf(title, sizeof title, "%s, frame %lu", kTitle, static_cast<unsigned long>(frames));
    SetWindowTextA(window, title);
}

LRESULT CALLBACK GameWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE carries the creation parameter. Messages that arrive before it find null user
    // data and go straight to DefWindowProcA.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* game = reinterpret_cast<GameWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (game != nullptr && message == WM_SIZE && wParam != SIZE_MINIMIZED) {
        const uint32_t width = LOWORD(lParam), height = HIWORD(lParam);
        // A zero size or an unchanged size sets no flag, so restoring the window at its old size
        // asks for no Reset.
        if (width > 0 && height > 0 && (width != game->width || height != game->height)) {
            game->width = width;
            game->height = height;
            game->resized = true;
        }
    } else if (game != nullptr && message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        game->escaped = true;
    } else if (game != nullptr && message == WM_DESTROY) {
        game->window = nullptr;
        game->closed = true;
        PostQuitMessage(0);
    }
    // Every message still reaches DefWindowProcA, including the ones handled above.
    return DefWindowProcA(window, message, wParam, lParam);
}
