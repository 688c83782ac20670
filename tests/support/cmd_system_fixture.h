// A fresh command system with a fake console for every test, and command
// handlers that record how they were called.
#ifndef QUORVEL_TESTS_CMD_SYSTEM_FIXTURE_H
#define QUORVEL_TESTS_CMD_SYSTEM_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/cmdsystem/cmd_system.h"
#include "tests/support/fake_console.h"

class CmdSystemTest : public ::testing::Test {
protected:
    CmdSystemTest();
    ~CmdSystemTest() override;

    // Registers `name` as a kernel command whose handler records its arguments.
    void AddRecordingCommand(const char* name, CompletionHandler completer = nullptr);
    CvarValue* AddCvar(const char* name, uint32_t type, CvarValue initial, uint32_t flags = 0,
                       ChangeCallback onChange = nullptr, ConOwner owner = OWNER_KERNEL, const char* help = nullptr);

    // The system the recording handlers read their arguments from.
    static CmdSystem* current;
    // Arguments of each call of a recording command, as strings.
    static std::vector<std::vector<std::string>> calls;
    static void RecordCall();

    // The parsed words all lie, with their terminating NUL, inside the
    // 260-byte token buffer: a write past it would have left one outside.
    void ExpectTokensInsideBuffer() const;

    std::unique_ptr<CmdSystem> system;
    FakeConsole printed;
};

#endif
