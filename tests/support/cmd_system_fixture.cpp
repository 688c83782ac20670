/*
 * Builds a fresh CmdSystem for each test, printing to a FakeConsole. The system is published in
 * the static current, so that RecordCall, a plain function with no object, can read the arguments
 * of the command it serves. Construction clears calls, so one test's calls never reach the next
 * test.
 */
#include "tests/support/cmd_system_fixture.h"

#include <cstring>

CmdSystem* CmdSystemTest::current = nullptr;
std::vector<std::vector<std::string>> CmdSystemTest::calls;

CmdSystemTest::CmdSystemTest() : system(CmdSystem::Create()) {
    system->SetConsole(&printed);
    current = system.get();
    calls.clear();
}

CmdSystemTest::~CmdSystemTest() { current = nullptr; }

void CmdSystemTest::RecordCall() {
    std::vector<std::string> arguments;
    // Each argument is read back as a string, whatever its type.
    for (int32_t i = 0; i < current->GetArgCount(); ++i) arguments.emplace_back(current->GetArg(i, CVAR_STRING).asString);
    calls.push_back(arguments);
}

void CmdSystemTest::AddRecordingCommand(const char* name, CompletionHandler completer) {
    ASSERT_EQ(CMDERR_NONE, system->RegisterCommand(name, OWNER_KERNEL, &RecordCall, nullptr, completer, 0));
}

CvarValue* CmdSystemTest::AddCvar(const char* name, uint32_t type, CvarValue initial, uint32_t flags,
                                  ChangeCallback onChange, ConOwner owner, const char* help) {
    CvarValue* cell = nullptr;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void.
    EXPECT_EQ(CMDERR_NONE, system->RegisterCvar(name, owner, help, type, initial, onChange, flags, &cell));
    return cell;
}

void CmdSystemTest::ExpectTokensInsideBuffer() const {
    const char* const begin = system->CommandName();
    const char* const end = begin + CmdSystem::kTokenBufferSize;
    ASSERT_LE(system->GetArgCount(), CmdSystem::kMaxArguments);
    // Index -1 stands for the command name, which starts the buffer.
    for (int32_t index = -1; index < system->GetArgCount(); ++index) {
        const char* word = index < 0 ? begin : system->GetArg(index, CVAR_STRING).asString;
        ASSERT_TRUE(word >= begin && word < end) << "word " << index;
        // strnlen, bounded by the bytes left, comes out below that bound only if the word's NUL
        // lies inside the buffer.
        ASSERT_LT(strnlen(word, static_cast<size_t>(end - word)), static_cast<size_t>(end - word)) << "word " << index;
    }
}
