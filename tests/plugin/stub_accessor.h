// A command system for tests of the plugin's own code, without a kernel:
// one text as every argument, and the commands registered kept in order.
#ifndef QUORVEL_TESTS_PLUGIN_STUB_ACCESSOR_H
#define QUORVEL_TESTS_PLUGIN_STUB_ACCESSOR_H

#include <string>
#include <vector>

#include "quorvel/icmdsystem.h"

// Stands in for the kernel's command system; the plugin code under test registers its commands
// here, and the test then calls the stored handlers itself.
class StubAccessor final : public ICmdSystemAccessor {
public:
    struct Registered {
        std::string name;
        CommandHandler handler;
        CompletionHandler completer;
    };

    CmdError RegisterCommand(const char* name, CommandHandler handler, const char*, CompletionHandler completer,
                             uint32_t) override {
        // Keeps only name, handler and completer, in registration order, and always reports 0, so
        // a second command with the same name is a second entry, not a replacement.
        commands.push_back({name, handler, completer});
        return 0;
    }
    CmdError RegisterCvar(const char*, const char*, uint32_t, CvarValue, ChangeCallback, uint32_t, CvarValue**) override {
        return 0;
    }
    CmdError SetCvar(const char*, uint32_t, CvarValue) override { return 0; }
    CmdError GetCvarPointer(const char*, CvarValue**) override { return 0; }
    CmdError GetCvarValue(const char*, uint32_t, CvarValue*, uint32_t) override { return 0; }
    CmdError Unregister(const char*) override { return 0; }
    // Every command looks as if it had one argument, whatever the line would hold.
    int32_t GetArgCount() override { return 1; }
    // Ignores the index and the type asked for: each argument is `text`, and an empty `text` gives
    // a null string, which lets a test call a handler with no argument.
    CvarValue* GetArg(CvarValue* result, int32_t, uint32_t) override {
        *result = CvarFromString(text.empty() ? nullptr : text.c_str());
        return result;
    }
    CmdError Execute(const char*) override { return 0; }
    CmdError ExecFile(const char*) override { return 0; }

    // Set this before calling a stored handler.
    std::string text;
    std::vector<Registered> commands;
};

#endif
