#include "kernel/service/crash_report.h"

#include <cstdio>
#include <ctime>

#include "platform/module_image.h"
#include "platform/report_file.h"

namespace {

// Return addresses a report lists at most, the fault's own first.
constexpr size_t kMaxStackFrames = 24;
// Lines of about 80 characters.
constexpr size_t kRegistersPerLine = sizeof(uintptr_t) == 8 ? 4 : 6;

template <typename... Values>
std::string Formatted(const char* format, Values... values) {
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

std::string Hex(uintptr_t value) {
    return Formatted("0x%0*llX", int{sizeof value * 2}, static_cast<unsigned long long>(value));
}

std::string Location(const void* address) {
    const CodeLocation location = LocateCode(address);
    return location.module + Formatted("+0x%llX", static_cast<unsigned long long>(location.offset));
}

// What the system's code means, with the address an access violation tried.
std::string Describe(const platform::Fault& fault) {
    switch (fault.code) {
    case 0xC0000005: {
        if (fault.parameterCount < 2) return "access violation";
        const uintptr_t kind = fault.parameters[0];
        const char* verb = kind == 0 ? "read of" : kind == 1 ? "write to" : kind == 8 ? "execution at" : "access to";
        return std::string("access violation: ") + verb + " " + Hex(fault.parameters[1]);
    }
    case 0xC0000094: return "integer division by zero";
    case 0xC0000095: return "integer overflow";
    case 0xC000001D: return "illegal instruction";
    case 0xC0000096: return "privileged instruction";
    case 0xC00000FD: return "stack overflow";
    case 0xE06D7363: return "C++ exception of Microsoft's runtime";
    case 0x80000003: return "breakpoint";
    default: return "exception";
    }
}

std::string Registers(const platform::Fault& fault) {
    std::string text;
    for (size_t index = 0; index < fault.registerCount; ++index) {
        text += index % kRegistersPerLine == 0 ? "\n  " : " ";
        text += std::string(fault.registers[index].name) + "=" + Hex(fault.registers[index].value);
    }
    return text;
}

// The fault's address, then every stack word that points into a module's
// code: likely return addresses, some of them stale.
std::string StackWalk(const platform::Fault& fault) {
    std::string text = "\n  " + Location(fault.address);
    size_t frames = 1;
    for (size_t index = 0; index < fault.stackCount && frames < kMaxStackFrames; ++index) {
        const auto* word = reinterpret_cast<const void*>(fault.stack[index]);
        if (!platform::IsModuleCode(platform::ModuleBaseOf(word), word, 1)) continue;
        text += "\n  " + Location(word);
        ++frames;
    }
    return text;
}

std::string Indented(const std::string& lines) {
    std::string text;
    size_t start = 0;
    while (start < lines.size()) {
        const size_t end = lines.find('\n', start);
        text += "\n  " + lines.substr(start, end - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return text;
}

}  // namespace

CodeLocation LocateCode(const void* address) {
    const void* base = platform::ModuleBaseOf(address);
    const std::string name = platform::ModuleFileName(base);
    if (base == nullptr || name.empty()) return {"unknown", reinterpret_cast<uintptr_t>(address)};
    return {name, static_cast<uintptr_t>(static_cast<const char*>(address) - static_cast<const char*>(base))};
}

const void* FaultSiteIn(const platform::Fault& fault, const void* moduleBase) {
    if (platform::ModuleBaseOf(fault.address) == moduleBase) return fault.address;
    for (size_t index = 0; index < fault.stackCount; ++index) {
        const auto* word = reinterpret_cast<const void*>(fault.stack[index]);
        if (platform::IsModuleCode(moduleBase, word, 1)) return word;
    }
    return fault.address;
}

std::string CrashReportText(const CrashSite& site, const platform::Fault& fault, const CrashContext& context) {
    std::string text = "=== " + context.time + ", " + context.version + "\n";
    text += site.plugin != nullptr ? "Plugin " + std::string(site.plugin) + " crashed in " + site.call + "\n"
                                   : "The console crashed in " + site.call + "\n";
    text += Formatted("Exception 0x%08X (", static_cast<unsigned>(fault.code)) + Describe(fault) + ") at " +
            Location(fault.address) + "\n";
    text += context.outcome + "\nParameters:";
    for (size_t index = 0; index < fault.parameterCount; ++index) text += " " + Hex(fault.parameters[index]);
    text += "\nRegisters:" + Registers(fault) + "\nStack:" + StackWalk(fault) + "\n";
    text += "Last console lines:" + Indented(context.lastLines) + "\n\n";
    return text;
}

std::string WriteCrashReport(const std::string& text) {
    platform::TellDebugger(text);
    return platform::AppendReport(kCrashLogName, kOldCrashLogName, text, kCrashLogLength);
}

std::string ReportTime() {
    const std::time_t now = std::time(nullptr);
    char text[32] = "unknown time";
    if (const std::tm* local = std::localtime(&now)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local);
    return text;
}
