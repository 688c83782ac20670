// Quorvel plugin SDK: the command system, as a plugin gets it under "CMDSYSTEMV1".
#ifndef QUORVEL_ICMDSYSTEM_H
#define QUORVEL_ICMDSYSTEM_H

#include "quorvel/types.h"

#define QUORVEL_CMDSYSTEM_INTERFACE "CMDSYSTEMV1"

// Each plugin has its own accessor; what it registers through it carries the
// plugin's module handle as owner and is removed when the plugin is unloaded,
// except cvars flagged CON_FLAG_PERSISTENT. Do not use it after SCUnloadModule.
// Slot order is frozen. The accessor never throws and never prints.
class ICmdSystemAccessor {
public:
    virtual CmdError RegisterCommand(const char* name, CommandHandler handler, const char* help,
                                     CompletionHandler completer, uint32_t flags) = 0;
    // initial.asString is copied for CVAR_STRING. On success *valueCell (when
    // given) receives the address of the value cell, which stays valid until
    // the cvar is unregistered.
    virtual CmdError RegisterCvar(const char* name, const char* help, uint32_t type, CvarValue initial,
                                  ChangeCallback onChange, uint32_t flags, CvarValue** valueCell) = 0;
    // Sets an unprotected cvar of that type and runs its change callback.
    virtual CmdError SetCvar(const char* name, uint32_t type, CvarValue value) = 0;
    // Address of a cvar's value cell: own cvars, or any with CON_FLAG_SHARED.
    virtual CmdError GetCvarPointer(const char* name, CvarValue** valueCell) = 0;
    // Copies a cvar's value into *destination. For CVAR_STRING, destination
    // holds the address of a character buffer of `size` bytes (text is cut).
    virtual CmdError GetCvarValue(const char* name, uint32_t type, CvarValue* destination, uint32_t size) = 0;
    virtual CmdError Unregister(const char* name) = 0;
    // Arguments of the line whose handler is running; index 0 is the first
    // word after the command name.
    virtual int32_t GetArgCount() = 0;
    // Fills *result with the converted argument (the zero cell when there is
    // none) and returns result. Returning through an explicit cell keeps the
    // binary interface the same for MSVC and g++. A string points into the
    // parse buffer, valid until the next line is parsed.
    virtual CvarValue* GetArg(CvarValue* result, int32_t index, uint32_t type) = 0;
    virtual CmdError Execute(const char* line) = 0;
    // Runs a script file line by line: 0, or CMDERR_FILE_NOT_FOUND.
    virtual CmdError ExecFile(const char* path) = 0;

protected:
    // The kernel owns every accessor: a plugin never deletes it. Not virtual, so
    // the method table keeps its slots.
    ~ICmdSystemAccessor() = default;
};

#endif
