/*
 * Forwards each ICmdSystemAccessor slot to the kernel's CmdSystem. Registrations, GetCvarPointer
 * and Unregister also pass the plugin's owner handle, so the command system checks flags and
 * ownership against that plugin. The plugin manager must fill owner and cmdSystem before any slot
 * is called.
 */
#include "kernel/cmdsystem/accessor.h"

CmdError CmdSystemAccessor::RegisterCommand(const char* name, CommandHandler handler, const char* help,
                                            CompletionHandler completer, uint32_t flags) {
    return cmdSystem->RegisterCommand(name, owner, handler, help, completer, flags);
}

CmdError CmdSystemAccessor::RegisterCvar(const char* name, const char* help, uint32_t type, CvarValue initial,
                                         ChangeCallback onChange, uint32_t flags, CvarValue** valueCell) {
    return cmdSystem->RegisterCvar(name, owner, help, type, initial, onChange, flags, valueCell);
}

CmdError CmdSystemAccessor::SetCvar(const char* name, uint32_t type, CvarValue value) {
    // No owner is passed, so any registrant may set any unprotected cvar of the matching type.
    return cmdSystem->SetCvar(name, type, value);
}

CmdError CmdSystemAccessor::GetCvarPointer(const char* name, CvarValue** valueCell) {
    return cmdSystem->GetCvarPointer(name, owner, valueCell);
}

CmdError CmdSystemAccessor::GetCvarValue(const char* name, uint32_t type, CvarValue* destination, uint32_t size) {
    return cmdSystem->GetCvarValue(name, type, destination, size);
}

// The owner lets the command system tell the plugin's own entries from those it may delete only
// when they are flagged deletable.
CmdError CmdSystemAccessor::Unregister(const char* name) { return cmdSystem->Unregister(name, owner); }

int32_t CmdSystemAccessor::GetArgCount() { return cmdSystem->GetArgCount(); }

// Copies the converted argument into the caller's cell and returns that same pointer; it is read
// from the one shared parse state.
CvarValue* CmdSystemAccessor::GetArg(CvarValue* result, int32_t index, uint32_t type) {
    *result = cmdSystem->GetArg(index, type);
    return result;
}

CmdError CmdSystemAccessor::Execute(const char* line) { return cmdSystem->Execute(line); }

CmdError CmdSystemAccessor::ExecFile(const char* path) { return cmdSystem->ExecFile(path); }
