// Quorvel plugin SDK: the command system, as a plugin gets it under "CMDSYSTEMV1".
#ifndef QUORVEL_ICMDSYSTEM_H
#define QUORVEL_ICMDSYSTEM_H

#include "quorvel/types.h"

#define QUORVEL_CMDSYSTEM_INTERFACE "CMDSYSTEMV1"

// Each plugin has its own accessor, valid until its SCUnloadModule returns;
// what it registers through it carries the plugin's module handle as owner
// and is removed when the plugin is unloaded, except cvars flagged
// CON_FLAG_PERSISTENT. Handlers and callbacks run synchronously inside the
// call that sets them off. The accessor never throws; it prints only what
// running a line prints. Slot order is frozen.
class ICmdSystemAccessor {
public:
    // Registers a command of this plugin; help (copied) and completer may be
    // null. 0, or CMDERR_INVALID_NAME (no name), CMDERR_STRING_TOO_LONG (over
    // 127 characters), CMDERR_BAD_ADDRESS (handler not code), CMDERR_EXISTS.
    virtual CmdError RegisterCommand(const char* name, CommandHandler handler, const char* help,
                                     CompletionHandler completer, uint32_t flags) = 0;
    // Registers a cvar of this plugin (a string initial value is copied); on
    // success *valueCell (when given) receives its value cell, valid until the
    // cvar is unregistered or its owner unloaded without CON_FLAG_PERSISTENT.
    // A CON_FLAG_REPLACEABLE cvar of the name is taken over, keeping its help
    // and its value unless the type differs or the new flags protect; its
    // change callback stays only when it was this plugin's own, and the one
    // given here is not installed. Any other taken name gives CMDERR_EXISTS,
    // this plugin's own persistent cvar from an earlier load included.
    virtual CmdError RegisterCvar(const char* name, const char* help, uint32_t type, CvarValue initial,
                                  ChangeCallback onChange, uint32_t flags, CvarValue** valueCell) = 0;
    // Sets anyone's unprotected cvar of exactly this type (a string is copied),
    // then runs its change callback. CMDERR_TYPE_MISMATCH for another type or a command.
    virtual CmdError SetCvar(const char* name, uint32_t type, CvarValue value) = 0;
    // Address of the value cell of this plugin's cvar, or of anyone's flagged
    // CON_FLAG_SHARED (else CMDERR_PROTECTED). Nobody is told when another
    // owner's cvar goes: when it is unregistered or that owner unloaded.
    virtual CmdError GetCvarPointer(const char* name, CvarValue** valueCell) = 0;
    // Copies the value of anyone's cvar of exactly this type into *destination.
    // For CVAR_STRING, destination->asString is the caller's buffer of `size`
    // bytes; it receives the text cut to size - 1 characters and a NUL.
    virtual CmdError GetCvarValue(const char* name, uint32_t type, CvarValue* destination, uint32_t size) = 0;
    // Removes a command or cvar of this plugin, or anyone's flagged
    // CON_FLAG_DELETABLE (else CMDERR_PROTECTED); a cvar's value cell goes with it.
    virtual CmdError Unregister(const char* name) = 0;
    // Inside a command or completion handler: the number of words after the
    // command name of the line last parsed.
    virtual int32_t GetArgCount() = 0;
    // Fills *result (never null) with argument `index` (0: the first word after
    // the command name) as `type`, or the zero cell when there is none, and
    // returns result: the explicit cell gives MSVC and g++ one binary interface.
    // A string points into the kernel's parse buffer: read only, valid until
    // the next line is parsed, also one the handler runs itself.
    virtual CvarValue* GetArg(CvarValue* result, int32_t index, uint32_t type) = 0;
    // Parses and runs a line of at most 257 characters now, replacing the
    // running handler's arguments; a cvar's name alone prints its value.
    virtual CmdError Execute(const char* line) = 0;
    // Runs a script file line by line now, printing each line that fails: 0,
    // or CMDERR_FILE_NOT_FOUND (also for a directory or device, when 32
    // scripts are running already, or when the line being run has run 1024).
    virtual CmdError ExecFile(const char* path) = 0;

protected:
    // The kernel owns every accessor: a plugin never deletes it. Not virtual, so
    // the method table keeps its slots.
    ~ICmdSystemAccessor() = default;
};

#endif
