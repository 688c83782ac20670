// The host game's window: a client area of the asked size, its messages
// handled between frames, and what the player did to it (closed it,
// resized it, pressed Escape) kept for the frame loop.
#ifndef QUORVEL_HOSTGAME_GAME_WINDOW_H
#define QUORVEL_HOSTGAME_GAME_WINDOW_H

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

class GameWindow {
public:
    // Null, with error set, when the window cannot be made.
    static std::unique_ptr<GameWindow> Create(uint32_t width, uint32_t height, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    HWND Handle() const { return window; }
    uint32_t Width() const { return width; }
    uint32_t Height() const { return height; }
    // Handles the waiting messages; false once the window has closed.
    bool HandleMessages();
    // True once after the client area took a new, non-empty size.
    bool TakeResize();
    // True once after Escape was pressed in the window.
    bool TakeEscape();
    // The frames presented so far, in the title, for whoever paces itself by
    // the game's frames rather than the clock (the end-to-end runs).
    void ShowFrameCount(uint32_t frames);

private:
    GameWindow(uint32_t width, uint32_t height) : width(width), height(height) {}
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window = nullptr;
    uint32_t width, height;
    bool resized = false;
    bool escaped = false;
    bool closed = false;
};

#endif
