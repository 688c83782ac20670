#include "tools/shell/shell.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/cmdsystem/error_text.h"
#include "tools/shell/reference.h"

namespace {

// Frames are scripted: time moves only by {wait:MS}, in steps of one
// frame at about 60 per second.
constexpr uint32_t kFrameMilliseconds = 16;

}  // namespace

Shell::Shell(const ShellOptions& options, std::FILE* output, std::FILE* errors)
    : options(options), output(output), errors(errors), printed(options.colours),
      device(options.displayWidth, options.displayHeight) {
    // Plugins see the scripted time the kernel sees.
    backends::ExportTickCount(&clock);
    headless.DrawOn(device);
    headless.supplied.lineObserver = &printed;
    if (!this->options.optionsFile.empty()) headless.supplied.optionsFile = this->options.optionsFile.c_str();
}

void Shell::Start() {
    kernel.Start(options.runStartupScript);
    // The game's first frame after start-up: the console is laid out.
    kernel.FrameUpdate();
    for (const ShellOptions::StartupItem& item : options.startup) {
        const CmdError result = item.isFile ? kernel.Commands().ExecFile(item.text.c_str())
                                            : kernel.Commands().Execute(item.text.c_str());
        if (result != CMDERR_NONE) PrintFailedLine(kernel.Console(), result, item.text.c_str());
    }
    Flush();
    Play({KeyEvent::kDown, kKeyToggle});
    Play({KeyEvent::kUp, kKeyToggle});
    Flush();
}

void Shell::TypeLine(const std::string& line) {
    const KeyScript script = ParseKeyScript(line);
    for (const std::string& problem : script.problems) std::fprintf(errors, "quorvel-shell: %s\n", problem.c_str());
    for (const KeyEvent& event : script.events) Play(event);
    Flush();
    if (options.showInput) {
        const CConsole& console = kernel.Console();
        std::fprintf(output, "[input] \"%s\" cursor %u scroll %u\n", console.input.Text(), console.input.cursor,
                     console.input.inputScroll);
    }
}

// Each command is run once without arguments, and the usage it prints names
// its arguments. The game, if any, is the simulated one: nothing real changes.
std::string Shell::Reference() {
    Flush();
    std::vector<std::string> names;
    for (const ConBase* entry = kernel.Commands().NewestEntry(); entry != nullptr; entry = entry->next)
        if (entry->kind == KIND_COMMAND) names.push_back(entry->name);
    std::sort(names.begin(), names.end());
    CommandUsages usages;
    for (const std::string& name : names) {
        kernel.Commands().Execute(name.c_str());
        usages[name] = UsageForms(name, printed.TakeCompletedLines());
    }
    return CommandReference(kernel.Commands(), kernel.Plugins(), usages);
}

Shell::~Shell() {
    Finish();
    backends::ExportTickCount(nullptr);
}

void Shell::Finish() {
    // What plugins print as they unload is written too.
    kernel.Shutdown();
    Flush();
}

void Shell::Play(const KeyEvent& event) {
    switch (event.kind) {
    case KeyEvent::kDown:
        keyboard.Press(event.value);
        if (!busy) kernel.FrameUpdate();
        break;
    case KeyEvent::kUp:
        keyboard.Release(event.value);
        if (!busy) kernel.FrameUpdate();
        break;
    case KeyEvent::kWait:
        Wait(event.value);
        break;
    case KeyEvent::kBusy:
        busy = true;
        break;
    case KeyEvent::kFrame:
        busy = false;
        kernel.FrameUpdate();
        break;
    case KeyEvent::kUnfocus:
    case KeyEvent::kFocus:
        keyboard.focused = event.kind == KeyEvent::kFocus;
        break;
    }
}

void Shell::Wait(uint32_t milliseconds) {
    if (busy) {
        clock.now += milliseconds;
        return;
    }
    for (uint32_t left = milliseconds; left > 0;) {
        const uint32_t step = std::min(kFrameMilliseconds, left);
        clock.now += step;
        left -= step;
        kernel.FrameUpdate();
    }
}

void Shell::Flush() {
    const std::string lines = printed.TakeCompletedLines();
    std::fwrite(lines.data(), 1, lines.size(), output);
    std::fflush(output);
}
