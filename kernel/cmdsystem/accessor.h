// A plugin's view of the command system: forwards every slot to the kernel's
// CmdSystem, stamping registrations and ownership checks with the plugin's
// module handle. Adds no checks of its own.
#ifndef QUORVEL_ACCESSOR_H
#define QUORVEL_ACCESSOR_H

#include "kernel/cmdsystem/cmd_system.h"
#include "quorvel/icmdsystem.h"

class CmdSystemAccessor final : public ICmdSystemAccessor {
public:
    CmdError RegisterCommand(const char* name, CommandHandler handler, const char* help, CompletionHandler completer,
                             uint32_t flags) override;
    CmdError RegisterCvar(const char* name, const char* help, uint32_t type, CvarValue initial, ChangeCallback onChange,
                          uint32_t flags, CvarValue** valueCell) override;
    CmdError SetCvar(const char* name, uint32_t type, CvarValue value) override;
    CmdError GetCvarPointer(const char* name, CvarValue** valueCell) override;
    CmdError GetCvarValue(const char* name, uint32_t type, CvarValue* destination, uint32_t size) override;
    CmdError Unregister(const char* name) override;
    int32_t GetArgCount() override;
    CvarValue* GetArg(CvarValue* result, int32_t index, uint32_t type) override;
    CmdError Execute(const char* line) override;
    CmdError ExecFile(const char* path) override;

    // Filled by the plugin manager when the plugin is loaded.
    ConOwner owner = 0;
    CmdSystem* cmdSystem = nullptr;
};

#endif
