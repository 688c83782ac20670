/*
 * Builds the kernel's objects in Start, drives them each frame through FrameUpdate, and frees them
 * in Shutdown. Device-bound objects go through a release and restore cycle: ReleaseDeviceObjects
 * sets restorePending, and the next FrameUpdate calls RestoreDeviceObjects before it draws. A
 * change of device drops the font, image loader and renderer, so the restore makes them again on
 * the new device. The console's line observer is a chain: each optional stage (the log, the notify
 * lines) is handed the current observer and then takes its place at the head. The built-in
 * commands reach the console, renderer and plugin manager through the private IBuiltinTargets
 * methods, which skip renderer work when there is no device.
 */
#include "kernel/service/kernel.h"

#include "kernel/cmdsystem/extra_commands.h"
#include "kernel/console/input_history.h"
#include "kernel/kernel_error.h"
#include "platform/fallback_image.h"
#include "platform/guarded_call.h"

void Kernel::Start(bool runStartupScript) {
    std::vector<std::string> problems;
    // Without an options file the defaults stand. Problems are collected here and printed only
    // after the banner, so they go through the console and its observers.
    options = supplied.optionsFile != nullptr ? ReadOptions(supplied.optionsFile, problems) : KernelOptions{};
    cmdSystem.reset(CmdSystem::Create());
    RegisterBuiltins(*this, cvars);
    if (options.extraCommands) RegisterExtraCommands();
    // The console comes before the graphics, keyboard and plugin objects, which all take it by
    // reference.
    CreateConsole(problems);
    cmdSystem->SetConsole(console.get());
    CreateGraphicsObjects();
    CreateKeyboardObjects();
    plugins.reset(CPluginManager::Create(*console, *cmdSystem));
    // The device may already be set, because SetGameDevice runs before the first Start, while
    // plugins was still null.
    plugins->SetGameDevice(gameDevice);
    plugins->SetCrashLog(this);
    console->Print("%s", kBanner);
    for (const std::string& problem : problems) console->Print("%s", problem.c_str());
    if (runStartupScript) cmdSystem->ExecFile(kStartupScript);
    // Set last: a KernelError thrown above leaves it false, and what was made stays until
    // Shutdown.
    initialised = true;
}

void Kernel::CreateConsole(std::vector<std::string>& problems) {
    console.reset(CConsole::Create());
    console->ring.lineObserver = supplied.lineObserver;
    if (!options.logFile.empty()) {
        // The limit is given in KB and shifted into bytes in 64 bits, e.g. 64 → 65536, so a large
        // option cannot overflow an int.
        log = std::make_unique<ConsoleLog>(options.logFile, int64_t{options.logLimitKb} << 10, console->ring.lineObserver);
        // Only a log that opened joins the chain; otherwise lines keep going to the previous
        // observer.
        if (log->Open()) console->ring.lineObserver = log.get();
        else problems.push_back("Unable to open " + options.logFile + "!");
    }
    if (options.notifyLines > 0) {
        // Wraps whatever observer is current, which is the log when it opened; seconds become
        // milliseconds, e.g. 3 → 3000.
        notifyLines = std::make_unique<NotifyLines>(options.notifyLines, options.notifySeconds * 1000, supplied.clock,
                                                    console->ring.lineObserver);
        console->ring.lineObserver = notifyLines.get();
    }
    if (options.historyFile.empty()) return;
    historyPath = HistoryPath(options.historyFile.c_str());
    // An empty path from HistoryPath is reported the same way as a failed load.
    if (historyPath.empty() || !LoadHistory(console->input, historyPath))
        problems.push_back("Unable to read " + options.historyFile + "!");
}

void Kernel::SaveHistory() {
    if (!historyPath.empty()) ::SaveHistory(console->input, historyPath);
}

void Kernel::SetGameDevice(void* device) {
    // Only after start-up and only for a different device: the old objects are released while
    // gameDevice still names the old device.
    if (initialised && device != gameDevice) DropGraphicsObjects();
    gameDevice = device;
    if (plugins) plugins->SetGameDevice(device);
}

void Kernel::CreateGraphicsObjects() {
    // Without a backend the font, images and renderer stay empty, and their users check for that.
    if (supplied.graphics == nullptr) return;
    GraphicsBackend& graphics = *supplied.graphics;
    font.reset(TextureFont::Create(graphics.device, graphics.glyphs));
    images.emplace(graphics.device, graphics.images, platform::FallbackImage());
    renderer.emplace(*console, graphics.device, *font, cvars, supplied.clock, *images);
}

// The managed glyph texture outlives resets, but not a change of device.
void Kernel::DropGraphicsObjects() {
    ReleaseDeviceObjects();
    renderer.reset();
    images.reset();
    font.reset();
}

void Kernel::CreateKeyboardObjects() {
    input.reset(CInput::Create(supplied.keyboard, supplied.clock));
    binder.reset(KeyBinder::Create(console.get(), cmdSystem.get()));
    toggle.emplace(*console, *input, supplied.playerFinder);
    consoleKeys.reset(ConKeyHandler::Create(*console, *cmdSystem, *toggle));
    // Each submitted line writes the history file instead of waiting for Shutdown.
    consoleKeys->onSubmitted = [this] { SaveHistory(); };
    if (options.paste) consoleKeys->clipboard = supplied.clipboard;
    if (options.keyboardLayout) consoleKeys->layout = supplied.keyboardLayout;
    bindKeys.reset(BindKeyHandler::Create(*binder, *toggle));
    toggle->SetHandlers(bindKeys.get(), consoleKeys.get());
    input->OpenKeyboard();
    // The console starts closed: keys go to the bindings.
    input->SetActiveHandler(bindKeys.get());
}

void Kernel::Shutdown() {
    // Device objects go first, while the plugins are still loaded and can hear their device-lost
    // callbacks.
    ReleaseDeviceObjects();
    if (plugins) plugins->UnloadAllPlugins();
    plugins.reset();
    binder.reset();
    bindKeys.reset();
    consoleKeys.reset();
    toggle.reset();
    input.reset();
    renderer.reset();
    images.reset();
    font.reset();
    // The command system outlives the console, so it is cut off from the console before the
    // console is freed.
    if (cmdSystem) cmdSystem->SetConsole(nullptr);
    if (console) SaveHistory();
    console.reset();
    notifyLines.reset();
    log.reset();
    historyPath.clear();
    cmdSystem.reset();
    initialised = false;
    // A later Start begins with a restore pending, as the first one did.
    restorePending = true;
}

bool Kernel::FrameUpdate() {
    if (!initialised) Start(true);
    // Start-up and the first restore share a frame, which is then drawn.
    if (restorePending) RestoreDeviceObjects();
    if (console->open && renderer) renderer->DrawConsole();
    else if (notifyLines && renderer && notifyLines->Showing()) renderer->DrawNotifyLines(*notifyLines);
    input->Poll();
    // Reads console->open after the poll, so a toggle made by this frame's keys is already seen
    // here.
    plugins->RunFrameCallbacks(console->open);
    return true;
}

void Kernel::ReleaseDeviceObjects() {
    if (font) font->ReleaseFontObjects();
    if (plugins) plugins->RunDeviceLostCallbacks();
    if (input) input->Unacquire();
    if (renderer) renderer->ReleaseBackground();
    restorePending = true;
}

void Kernel::RestoreDeviceObjects() {
    // Remakes only what SetGameDevice dropped; while the font exists nothing is remade.
    if (supplied.graphics != nullptr && !font) CreateGraphicsObjects();
    // Layout prints its own problems and goes on without a background.
    if (renderer) renderer->LayoutConsole();
    input->Acquire();
    if (font && font->RestoreFontObjects() != 0) throw KernelError{"Error while restoring font related objects!"};
    // Cleared only when every step succeeded: a throw above leaves the restore to the next frame.
    restorePending = false;
}

// --- the built-in commands' view of the kernel ---

void Kernel::ClearConsole() { console->ring.ClearBuffer(); }

void Kernel::DumpConsole(const char* path) { console->DumpToFile(path); }

// Without a device there is no layout to rebuild.
void Kernel::RestartConsole() {
    if (!renderer) return;
    renderer->ReleaseBackground();
    renderer->LayoutConsole();
}

void Kernel::ReinitConsole() {
    if (renderer) renderer->LayoutConsole();
}

void Kernel::OnLayoutCvarChanged() {
    if (renderer) renderer->OnLayoutCvarChanged();
}

void Kernel::LoadPlugin(const char* name) { plugins->LoadPlugin(name); }

void Kernel::UnloadPlugin(const char* name) { plugins->UnloadPlugin(name); }

void Kernel::ListPlugins() {
    uint32_t count = 0;
    // Walks the plugins' linked list and counts the entries as it prints them.
    for (const CPlugin* plugin = plugins->Plugins(); plugin != nullptr; plugin = plugin->next, ++count)
        console->Print("  %s%s", plugin->name, plugin->crashed ? " (disabled after a crash)" : "");
    console->Print(" %u plugin(s)", count);
}

std::string Kernel::OwnerName(ConOwner owner) {
    if (owner == OWNER_KERNEL) return "kernel";
    if (owner == OWNER_USER) return "user";
    const CPlugin* plugin = plugins->Find(owner);
    // An owner whose plugin has since been unloaded still gets a printable name.
    return plugin != nullptr ? plugin->name : "a plugin no longer loaded";
}

void Kernel::Report(const CrashSite& site, const platform::Fault& fault, const char* outcome) {
    try {
        CrashContext context{ReportTime(), QUORVEL_NAME_AND_VERSION " (Zelkor)", "", outcome};
        // After a fault in the kernel's own work its text may be what is broken.
        platform::Fault again;
        // A second fault while reading the ring is caught and replaced by a placeholder text.
        auto readLines = [&] { context.lastLines = console ? console->ring.LastLines(kCrashReportLines) : ""; };
        if (!platform::RunGuarded(readLines, again)) context.lastLines = "(the console's text could not be read)";
        WriteCrashReport(CrashReportText(site, fault, context));
    } catch (...) {
        // Without memory for the report there is nothing more to tell.
    }
}
