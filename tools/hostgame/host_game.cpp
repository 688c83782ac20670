/*
 * Runs the host game. RunHostGame lays out a simulated game, and RunFrames shows it in a window
 * through a Direct3D 8 screen until the frame count is reached or the player quits. An optional
 * world dump is written afterwards. Each frame handles window messages, resets the device on a
 * resize or at a fixed period, draws the world, can take a screenshot, and presents.
 */
#include "tools/hostgame/host_game.h"

#include <memory>

#include "gamedata/object_pool.h"

#include "tools/hostgame/bmp_file.h"
#include "tools/hostgame/d3d8_screen.h"
#include "tools/hostgame/game_window.h"
#include "tools/hostgame/world_view.h"

namespace {

bool Screenshot(D3D8Screen& screen, const std::string& path, std::string& error) {
    ScreenImage image;
    if (!screen.ReadBackBuffer(image, error)) return false;
    if (WriteBmpFile(image, path)) return true;
    error = "cannot write the screenshot to " + path;
    return false;
}

// Escape quits, unless the console holds the player's input, as the game
// takes no keys of its own then.
bool PlayerInputLocked(const gamedata::GameBuild& build) {
    // The player's object is looked up again each time Escape is pressed. When there is no player,
    // input counts as unlocked.
    const uint8_t* player = gamedata::FindPlayer(gamedata::ReadObjectArray(build));
    return player != nullptr && player[gamedata::kPlayerInputLock] != 0;
}

bool RunFrames(const HostGameOptions& options, const gamesim::SimulatedGame& game, std::string& error) {
    std::unique_ptr<GameWindow> window = GameWindow::Create(options.width, options.height, error);
    if (window == nullptr) return false;
    std::unique_ptr<D3D8Screen> screen = D3D8Screen::Create(window->Handle(), options.width, options.height, error);
    if (screen == nullptr) return false;
    TriangleList list;
    // When frames is 0, the loop runs until the window closes or Escape quits. Otherwise frame
    // counts from 1 to frames.
    for (uint32_t frame = 1; options.frames == 0 || frame <= options.frames; ++frame) {
        if (!window->HandleMessages()) return true;
        if (window->TakeEscape() && !PlayerInputLocked(game.Build())) return true;
        // With resetEvery 3, frames 3, 6 and 9 reset the device at the window's current size even
        // without a resize.
        const bool due = options.resetEvery != 0 && frame % options.resetEvery == 0;
        // TakeResize is evaluated first, so its flag is cleared in every frame, even when due is
        // true.
        if ((window->TakeResize() || due) && !screen->Reset(window->Width(), window->Height(), error)) return false;
        list.Clear();
        DrawWorld(game, window->Width(), window->Height(), list);
        if (!screen->Draw(list, kGroundColour, error)) return false;
        // Reads the back buffer after Draw and before Present, on the last frame only, so a frames
        // value of 0 takes no screenshot.
        if (frame == options.frames && !options.screenshot.empty() && !Screenshot(*screen, options.screenshot, error))
            return false;
        if (!screen->Present(error)) return false;
        window->ShowFrameCount(frame);
        // Sleep takes milliseconds, so each frame lasts framePause plus the time spent drawing.
        Sleep(options.framePause);
    }
    return true;
}

}  // namespace

bool RunHostGame(const HostGameOptions& options, std::string& error) {
    std::unique_ptr<gamesim::SimulatedGame> game = gamesim::SimulatedGame::Create(options.version, options.world, error);
    if (game == nullptr) {
        error = "cannot lay out the game: " + error;
        return false;
    }
    // The dump is written only after the frames ran without error. A window closed early still
    // counts as success.
    if (!RunFrames(options, *game, error)) return false;
    if (!options.worldDump.empty() && !game->WriteDump(options.worldDump)) {
        error = "cannot write the world dump to " + options.worldDump;
        return false;
    }
    return true;
}
