#include "tools/shell/shell.h"

#include <algorithm>

#include "kernel/cmdsystem/error_text.h"

namespace {

// Frames are scripted: time moves only by {wait:MS}, in steps of one
// frame at about 60 per second.
constexpr uint32_t kFrameMilliseconds = 16;

}  // namespace

Shell::Shell(const ShellOptions& options, std::FILE* output, std::FILE* errors)
    : options(options), output(output), errors(errors), printed(options.colours),
      device(options.displayWidth, options.displayHeight) {}

void Shell::Start() {
    kernel.Start(options.runStartupScript);
    RestoreDeviceObjects();
    for (const ShellOptions::StartupItem& item : options.startup) {
        const CmdError result = item.isFile ? kernel.cmdSystem->ExecFile(item.text.c_str())
                                            : kernel.cmdSystem->Execute(item.text.c_str());
        if (result != CMDERR_NONE) PrintFailedLine(*kernel.console, result, item.text.c_str());
    }
    Flush();
    Play({KeyEvent::kDown, kKeyToggle});
    Play({KeyEvent::kUp, kKeyToggle});
    Flush();
}

void Shell::RestoreDeviceObjects() {
    font.reset(TextureFont::Create(device, glyphs));
    font->RestoreFontObjects();
    images.reset(new BackgroundImageLoader(device, decoder, platform::FallbackImage()));
    renderer.reset(new ConsoleRenderer(*kernel.console, device, *font, kernel.builtins.cvars, clock, *images));
    kernel.builtins.renderer = renderer.get();
    renderer->LayoutConsole();
}

void Shell::TypeLine(const std::string& line) {
    const KeyScript script = ParseKeyScript(line);
    for (const std::string& problem : script.problems) std::fprintf(errors, "quorvel-shell: %s\n", problem.c_str());
    for (const KeyEvent& event : script.events) Play(event);
    Flush();
    if (options.showInput) {
        std::fprintf(output, "[input] \"%s\" cursor %u scroll %u\n", kernel.console->InputLine(), kernel.console->cursor,
                     kernel.console->inputScroll);
    }
}

Shell::~Shell() { Finish(); }

void Shell::Finish() {
    // Before the members go: the kernel's shutdown releases the console's
    // background through the renderer. What plugins print as they unload
    // is written too.
    kernel.Shutdown();
    Flush();
}

void Shell::Play(const KeyEvent& event) {
    switch (event.kind) {
    case KeyEvent::kDown:
        keyboard.Press(event.value);
        Frame();
        break;
    case KeyEvent::kUp:
        keyboard.Release(event.value);
        Frame();
        break;
    case KeyEvent::kWait:
        for (uint32_t left = event.value; left > 0;) {
            const uint32_t step = std::min(kFrameMilliseconds, left);
            clock.now += step;
            left -= step;
            Frame();
        }
        break;
    }
}

void Shell::Frame() {
    kernel.input->Poll();
    kernel.plugins->RunFrameCallbacks(kernel.console->open);
}

void Shell::Flush() {
    const std::string lines = printed.TakeCompletedLines();
    std::fwrite(lines.data(), 1, lines.size(), output);
    std::fflush(output);
}
