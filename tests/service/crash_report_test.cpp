/*
 * Checks that CrashReportText writes a whole crash report from a site, a fault and its context,
 * and that FaultSiteIn picks where in a module a fault happened. WriteFault builds a write fault
 * whose stack mixes plain data with a return address into this test program. Located and Hex
 * rebuild the report's address and number forms, so the expected text follows the platform's
 * pointer width and module layout.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kernel/service/crash_report.h"
#include "platform/module_image.h"

namespace {

// Kept out of line so it has its own address in this program's code, which serves as a fault
// address and, plus one, as a return address.
[[gnu::noinline]] void CodeOfThisProgram() { std::puts(""); }

// Builds the report's "module+0xOFFSET" form, uppercase and unpadded, from LocateCode; an address
// in no module gives "unknown+0x10" for 0x10.
std::string Located(const void* address) {
    const CodeLocation location = LocateCode(address);
    char offset[32];
    std::snprintf(offset, sizeof offset, "+0x%llX", static_cast<unsigned long long>(location.offset));
    return location.module + offset;
}

// The expected text reads the first parameter 1 as a write and the second, 0x10, as the address
// written to.
platform::Fault WriteFault(const void* at) {
    platform::Fault fault;
    fault.code = 0xC0000005;
    fault.address = at;
    fault.parameterCount = 2;
    fault.parameters[0] = 1;
    fault.parameters[1] = 0x10;
    fault.registerCount = 2;
    fault.registers[0] = {"eax", 0x1};
    fault.registers[1] = {"ebx", 0xAB};
    // Data, then a return address into this program, then data again.
    fault.stackCount = 3;
    fault.stack[0] = 0x1234;
    // One past the start lies inside the function but differs from the fault address, so the
    // report and FaultSiteIn can tell the two apart.
    fault.stack[1] = reinterpret_cast<uintptr_t>(&CodeOfThisProgram) + 1;
    fault.stack[2] = 0;
    return fault;
}

std::string Hex(uintptr_t value) {
    char text[32];
    // Pads to two digits per byte of a pointer, so 0x10 becomes 0x00000010 on 32-bit and
    // 0x0000000000000010 on 64-bit.
    std::snprintf(text, sizeof text, "0x%0*llX", int{sizeof value * 2}, static_cast<unsigned long long>(value));
    return text;
}

// The expected stack starts at the fault address and keeps only entries that fall in code, so the
// data words 0x1234 and 0 do not appear.
TEST(CrashReport, TellsWhereWhatAndWithWhichRegistersStackAndLines) {
    const void* code = reinterpret_cast<const void*>(&CodeOfThisProgram);
    const platform::Fault fault = WriteFault(code);
    const CrashContext context{"2026-12-16 10:00:00", "Quorvel v1.0", "a\nb\n", "Disabled."};
    const std::string text = CrashReportText(CrashSite{"p.dll", "command x"}, fault, context);
    const std::string returnAddress = Located(reinterpret_cast<const char*>(code) + 1);
    EXPECT_EQ("=== 2026-12-16 10:00:00, Quorvel v1.0\n"
              "Plugin p.dll crashed in command x\n"
              "Exception 0xC0000005 (access violation: write to " + Hex(0x10) + ") at " + Located(code) + "\n"
              "Disabled.\n"
              "Parameters: " + Hex(1) + " " + Hex(0x10) + "\n"
              "Registers:\n  eax=" + Hex(1) + " ebx=" + Hex(0xAB) + "\n"
              "Stack:\n  " + Located(code) + "\n  " + returnAddress + "\n"
              "Last console lines:\n  a\n  b\n\n",
              text);
    // Without this, both sides could read "unknown" and still match, so the module name would go
    // untested.
    EXPECT_NE("unknown", LocateCode(code).module);
}

TEST(CrashReport, NamesTheKernelAndWhatEachCodeMeans) {
    // Address 0x10 lies in no module, so every case's location reads unknown+0x10.
    platform::Fault fault = WriteFault(reinterpret_cast<const void*>(0x10));
    const struct {
        uint32_t code;
        const char* meaning;
    } cases[] = {{0xC0000094, "integer division by zero"},
                 {0xC000001D, "illegal instruction"},
                 {0xC00000FD, "stack overflow"},
                 {0xE06D7363, "C++ exception of Microsoft's runtime"},
                 {0x12345678, "exception"}};
    for (const auto& c : cases) {
        fault.code = c.code;
        // A null plugin name makes the report blame the console instead of a plugin, and an empty
        // context is enough here.
        const std::string text = CrashReportText(CrashSite{nullptr, "the frame"}, fault, CrashContext{});
        EXPECT_NE(std::string::npos, text.find("The console crashed in the frame\n")) << text;
        EXPECT_NE(std::string::npos, text.find(std::string(" (") + c.meaning + ") at unknown+0x10\n")) << text;
    }
}

// A throw faults inside the system's code; its author wants the plugin's own.
TEST(CrashReport, TheFaultSiteIsTheModulesOwnInnermostCode) {
    const void* code = reinterpret_cast<const void*>(&CodeOfThisProgram);
    const platform::Fault outside = WriteFault(reinterpret_cast<const void*>(0x10));
    const void* thisProgram = platform::ModuleBaseOf(code);
    // The fault lies outside this program, so the site is the first stack entry inside it, the
    // return address one past the function.
    EXPECT_EQ(reinterpret_cast<const char*>(code) + 1, FaultSiteIn(outside, thisProgram));
    // With no module to look in, the fault address itself stays the site.
    EXPECT_EQ(outside.address, FaultSiteIn(outside, nullptr));
    const platform::Fault inside = WriteFault(code);
    EXPECT_EQ(code, FaultSiteIn(inside, thisProgram));
}

}  // namespace
