// What a contained fault leaves for the player and the plugin's author: one
// line in the console and a report in quorvel-crash.log (beside the game,
// or in the user's Quorvel folder), also sent to a watching debugger. The
// log keeps one older file once it passes kCrashLogLength.
#ifndef QUORVEL_CRASH_REPORT_H
#define QUORVEL_CRASH_REPORT_H

#include <cstdint>
#include <string>

#include "platform/guarded_call.h"

constexpr char kCrashLogName[] = "quorvel-crash.log";
constexpr char kOldCrashLogName[] = "quorvel-crash.old.log";
constexpr int64_t kCrashLogLength = int64_t{256} << 10;
// Console lines a report ends with.
constexpr uint32_t kCrashReportLines = 20;

// Whose code faulted and in which call: a plugin's name (null for the
// console's own work) and the call as the console line names it.
struct CrashSite {
    const char* plugin;
    std::string call;
};

// Where code lies: "module+0x1A2B", or "unknown+0x..." with the address
// itself outside every module.
struct CodeLocation {
    std::string module;
    uintptr_t offset;
};
CodeLocation LocateCode(const void* address);

// Where a fault is best said to be for the author of the module based at
// moduleBase: its own innermost code on the stack (a throw faults inside
// the system's RaiseException), else the fault's address.
const void* FaultSiteIn(const platform::Fault& fault, const void* moduleBase);

// What the rest of the report comes with.
struct CrashContext {
    std::string time;
    std::string version;
    std::string lastLines;
    // What happens next, as one sentence.
    std::string outcome;
};

std::string CrashReportText(const CrashSite& site, const platform::Fault& fault, const CrashContext& context);

// Who takes the reports: the kernel, which knows the console's lines.
class ICrashLog {
public:
    virtual void Report(const CrashSite& site, const platform::Fault& fault, const char* outcome) = 0;

protected:
    ~ICrashLog() = default;
};

// Writes a report where the player finds it; the path, or empty when no
// folder took it.
std::string WriteCrashReport(const std::string& text);

// The local time, as a report starts with it.
std::string ReportTime();

#endif
