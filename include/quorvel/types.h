// Quorvel plugin SDK: the values and callback shapes shared by the kernel and plugins.
//
// Rules of the boundary between the kernel and a plugin:
// - Every string a plugin hands to the kernel is copied; the plugin's text need
//   live only for the call. Memory is freed on the side that allocated it.
// - Interfaces are plain abstract classes with a frozen slot order and no
//   virtual destructor, so a plugin built by MSVC or by mingw g++ sees the
//   same method tables.
// - Nothing throws across the boundary: every command-system outcome is a
//   CmdError, and a plugin's exports, handlers and callbacks must not throw
//   either. What one throws anyway is stopped where the kernel called it and
//   reported as "Plugin %s failed in %s!": a SCLoadModule that threw undoes
//   the load, a frame or device-lost callback that threw is not called
//   again. Only an exception the kernel's runtime can unwind is stopped so.
//   On Windows one of another compiler's runtime (MSVC's throw) and a
//   hardware fault are contained as a crash: "Plugin %s crashed in %s
//   (exception 0x%08X at %s+0x%X)!", a report in quorvel-crash.log, and the
//   plugin disabled. A 32-bit mingw plugin's own, unwound by its static copy
//   of the table unwinder, ends in its terminate() and the game with it:
//   quorvel/guard.h keeps exceptions inside the plugin.
// - One thread: every call into the kernel and every callback from it
//   (exports, handlers, change, frame and device-lost callbacks) happens on
//   the game's render thread, synchronously. A plugin must not call the
//   kernel from any other thread; the kernel takes no locks.
#ifndef QUORVEL_TYPES_H
#define QUORVEL_TYPES_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define QUORVEL_CDECL __cdecl
#else
#define QUORVEL_CDECL
#endif

// The plugin ABI version a plugin's SCGetVersion must answer.
enum { QUORVEL_PLUGIN_VERSION = 102 };

// Result of every command-system operation; VFormatMessage gives its text.
typedef int32_t CmdError;
enum {
    CMDERR_NONE = 0,
    CMDERR_NO_MEMORY = 1,
    CMDERR_STRING_TOO_LONG = 2,
    CMDERR_INVALID_NAME = 3,
    CMDERR_NOT_FOUND = 4,
    CMDERR_EXISTS = 5,
    CMDERR_PROTECTED = 6,
    CMDERR_BAD_ADDRESS = 7,
    CMDERR_BAD_TYPE = 8,
    CMDERR_TYPE_MISMATCH = 9,
    CMDERR_FILE_NOT_FOUND = 10
};

// Who registered an entry: the kernel, the user (set/seta/setf), or else a
// plugin's module handle.
typedef uintptr_t ConOwner;

enum { CVAR_INT = 0, CVAR_STRING = 1, CVAR_FLOAT = 2 };

enum {
    CON_FLAG_DELETABLE = 0x01,   // any owner may unregister the entry
    CON_FLAG_SHARED = 0x02,      // any owner may take the address of the value cell
    CON_FLAG_PROTECTED = 0x04,   // SetCvar and "name value" refuse; set/seta/setf do not
    CON_FLAG_PERSISTENT = 0x08,  // survives its owner's unload, without its callback
    CON_FLAG_REPLACEABLE = 0x10  // a later registration of the name takes it over
};

// One value cell. Owners keep the cell's address and read it directly. For
// CVAR_STRING the kernel owns the text (null when it was set to null) and
// replaces the pointer, freeing the old text, whenever the value is set:
// never free or write it, and copy it to keep it.
typedef union CvarValue {
    int32_t asInt;
    float asFloat;
    const char* asString;
} CvarValue;

static inline CvarValue CvarFromInt(int32_t value) { CvarValue cell; cell.asString = NULL; cell.asInt = value; return cell; }
static inline CvarValue CvarFromFloat(float value) { CvarValue cell; cell.asString = NULL; cell.asFloat = value; return cell; }
static inline CvarValue CvarFromString(const char* text) { CvarValue cell; cell.asString = text; return cell; }
// The zero cell: integer 0, float 0.0 and no string at once. Write this, not
// CvarValue{} or = {}: braces set only the first member, the 32-bit integer,
// and leave the rest of a 64-bit cell undefined.
static inline CvarValue CvarZero(void) { return CvarFromInt(0); }

// Callbacks take no context: handlers read their arguments through the
// command system (GetArgCount, GetArg).
typedef void (QUORVEL_CDECL* CommandHandler)(void);
// Gets the 0-based index of the argument under the cursor.
typedef void (QUORVEL_CDECL* CompletionHandler)(int32_t argumentIndex);
// Runs after SetCvar or a "name value" line changed the cvar; set, seta and
// setf change it without the callback.
typedef void (QUORVEL_CDECL* ChangeCallback)(void);

// Every 32-bit build has the product's cell and owner sizes, so the linux32
// tests see what the game's process sees.
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(CvarValue) == 4, "a value cell is 32 bits, as in the product");
static_assert(sizeof(ConOwner) == 4, "owners are 32-bit module handles, as in the product");
static_assert(sizeof(void*) == 4, "a 32-bit build has 32-bit pointers");
#else
static_assert(sizeof(CvarValue) == sizeof(void*), "a value cell holds a pointer");
#endif

#endif
