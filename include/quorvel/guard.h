/* Keeping a plugin's C++ exceptions inside the plugin.
 *
 * An exception must not leave a plugin: a 32-bit mingw plugin unwinds with
 * its own copy of the unwinder, which cannot pass the kernel's frames, so
 * the exception ends in the plugin's terminate() and the game with it; an
 * MSVC plugin's throw reaches the kernel only as a crash, which disables the
 * plugin. Wrap each function the kernel calls, one line each:
 *
 *     quorvel::SetGuardReport(console, "myplugin");   // in SCLoadModule
 *     commands->RegisterCommand("hello", &quorvel::Guarded<Hello>, "Says hello",
 *                               &quorvel::GuardedCompletion<CompleteHello>, 0);
 *     plugin->SetFrameCallback(&quorvel::Guarded<Frame>);
 *
 * What a wrapped function throws is told in the console as the kernel tells
 * a plugin's failures, "Plugin myplugin failed in handler!", and the game
 * goes on. quorvel::Guard runs any code the same way. C++ only. */
#ifndef QUORVEL_GUARD_H
#define QUORVEL_GUARD_H

#include "quorvel/sdk.h"

namespace quorvel {

struct GuardReport {
    IConsole* console = nullptr;
    const char* plugin = "plugin";
};

inline GuardReport& TheGuardReport() {
    static GuardReport report;
    return report;
}

/* Where a caught exception is told, and the plugin's name in the line; the
 * name must live as long as the plugin. */
inline void SetGuardReport(IConsole* console, const char* pluginName) {
    TheGuardReport() = GuardReport{console, pluginName != nullptr ? pluginName : "plugin"};
}

/* Runs code; whatever it throws stops here, and report() tells of it.
 * False when it threw. */
template <typename Code, typename Report>
bool GuardWith(Report report, Code code) noexcept {
    try {
        code();
        return true;
    } catch (...) {
        report();
        return false;
    }
}

/* The same, told as failing in what (followed by name unless it is null). */
template <typename Code>
bool Guard(const char* what, const char* name, Code code) noexcept {
    return GuardWith(
        [what, name] {
            const GuardReport& report = TheGuardReport();
            const bool named = name != nullptr;
            if (report.console == nullptr) return;
            report.console->Print("Plugin %s failed in %s%s%s!", report.plugin, what, named ? " " : "",
                                  named ? name : "");
        },
        code);
}

/* A command handler or a frame or device-lost callback, guarded. */
template <void(QUORVEL_CDECL* Function)()>
void QUORVEL_CDECL Guarded() {
    Guard("handler", nullptr, Function);
}

/* A completion handler, guarded. */
template <void(QUORVEL_CDECL* Function)(int32_t)>
void QUORVEL_CDECL GuardedCompletion(int32_t argumentIndex) {
    Guard("completion", nullptr, [argumentIndex] { Function(argumentIndex); });
}

}  // namespace quorvel

#endif
