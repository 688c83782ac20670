/*
 * The position commands resolve an object <id> through game_access and read or write
 * plugin.positions, the list that loadpositions and savepositions share with the file format. A
 * position id is an index into that list, so deleting an entry moves every later id down by one. A
 * position id out of range makes setpos, updateposition, editposition and deleteposition do
 * nothing, with no message. Descriptions are checked before they reach the list, so a saved line
 * reads back the same. The table sets the registration order and gives loadpositions and
 * savepositions file-name completion.
 */
#include "plugin/position_commands.h"

#include <cstring>

#include "gamedata/game_objects.h"
#include "plugin/completion.h"
#include "plugin/game_access.h"
#include "plugin/guarded.h"
#include "plugin/position_list.h"
#include "text/wildcard.h"

namespace parlow {

namespace {

// A position id as typed: a negative one is out of range.
bool IsPositionId(int32_t typed) { return static_cast<uint32_t>(typed) < plugin.positions.Count(); }

// True when description fits an entry and its line in the file, saying why not.
bool AcceptsDescription(const char* description) {
    // A missing description passes and is stored as empty by SetDescription.
    if (description == nullptr) return true;
    // strnlen stops at kDescriptionSize (128), so reaching it means at least 128 characters, one
    // more than an entry holds beside its NUL.
    if (strnlen(description, kDescriptionSize) == kDescriptionSize) {
        plugin.console->Print("Description string must not exceed 127 characters!");
        return false;
    }
    // The file ends a description at its next double quote.
    if (std::strchr(description, '"') != nullptr) {
        plugin.console->Print("Description string must not contain double quotes!");
        return false;
    }
    return true;
}

void QUORVEL_CDECL GetPos() {
    if (MissingArguments(1, "Usage: getpos <id>")) return;
    const uint8_t* object = ResolveObject(IntArgument(0));
    if (object == nullptr) return;
    // Only getpos limits the type; setpos and addposition take any object.
    if (!IsActor(object) && TypeOf(object) != gamedata::kTypeCar) {
        plugin.console->Print("Object must be of type actor or car! (%u)", TypeOf(object));
        return;
    }
    const Vector3 p = ReadPosition(object);
    plugin.console->Print("%f %f %f", static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z));
}

void QUORVEL_CDECL SetPos() {
    if (MissingArguments(2, "Usage: setpos <id> <posid>\nUsage: setpos <id> <axis> <value>\n"
                            "Usage: setpos <id> <x> <y> <z>"))
        return;
    uint8_t* object = ResolveObject(IntArgument(0));
    if (object == nullptr) return;
    // The count picks the form: 2 names a list entry, 3 one axis, 4 all three; any other count
    // does nothing.
    switch (plugin.commands->GetArgCount()) {
    case 2: {
        const int32_t id = IntArgument(1);
        // With setpos -1 3, the player moves to entry 3's position.
        if (IsPositionId(id)) WritePosition(object, plugin.positions[static_cast<uint32_t>(id)].position);
        break;
    }
    case 3: {
        Vector3 p = ReadPosition(object);
        const char* axis = TextArgument(1);
        const float value = FloatArgument(2);
        // Any other letter, upper case included, leaves p as read and still writes it back.
        switch (axis != nullptr ? axis[0] : '\0') {  // lower case only
        case 'x': p.x = value; break;
        case 'y': p.y = value; break;
        case 'z': p.z = value; break;
        default: break;
        }
        WritePosition(object, p);
        break;
    }
    // The three values are taken in x, y, z order.
    case 4: WritePosition(object, {FloatArgument(1), FloatArgument(2), FloatArgument(3)}); break;
    default: break;
    }
}

void QUORVEL_CDECL LoadPositionsCommand() {
    if (MissingArguments(1, "Usage: loadpositions <file>")) return;
    // Entries are appended to the current list, not put in its place; LoadPositions prints its own
    // errors.
    LoadPositions(TextArgument(0), plugin.positions);
}

void QUORVEL_CDECL SavePositionsCommand() {
    if (MissingArguments(1, "Usage: savepositions <file>")) return;
    SavePositions(TextArgument(0), plugin.positions);
}

void QUORVEL_CDECL ListPositions() {
    // With no argument the pattern is a lone star, so every entry is listed.
    const char* typed = plugin.commands->GetArgCount() > 0 ? TextArgument(0) : nullptr;
    const char* pattern = typed != nullptr ? typed : "*";
    plugin.console->Print("  id            description\n  --            -----------");
    int32_t matches = 0;
    for (uint32_t id = 0; id < plugin.positions.Count(); ++id) {
        if (!text::MatchesWildcard(pattern, plugin.positions[id].description)) continue;
        // The id shown is the list index that setpos, updateposition, editposition and
        // deleteposition take.
        plugin.console->Print("      %4u      \"%s\"", id, plugin.positions[id].description);
        ++matches;
    }
    plugin.console->Print(" %d match(es)", matches);
}

void QUORVEL_CDECL AddPosition() {
    if (MissingArguments(2, "Usage: addposition <id> <desc>")) return;
    const uint8_t* object = ResolveObject(IntArgument(0));
    if (object == nullptr) return;
    const char* description = TextArgument(1);
    if (!AcceptsDescription(description)) return;
    // A list that cannot grow takes nothing, silently.
    plugin.positions.Append(ReadPosition(object), description);
}

void QUORVEL_CDECL UpdatePosition() {
    if (MissingArguments(2, "Usage: updateposition <id> <posid>")) return;
    // The position id is read first, but an unknown object still ends the command before any entry
    // changes.
    const int32_t id = IntArgument(1);
    const uint8_t* object = ResolveObject(IntArgument(0));
    if (object == nullptr) return;
    // Only the position is replaced; the description stays.
    if (IsPositionId(id)) plugin.positions[static_cast<uint32_t>(id)].position = ReadPosition(object);
}

void QUORVEL_CDECL EditPosition() {
    if (MissingArguments(2, "Usage: editposition <posid> <desc>")) return;
    const int32_t id = IntArgument(0);
    const char* description = TextArgument(1);
    // The description is checked before the id, so a bad one is reported even for an id that names
    // nothing.
    if (!AcceptsDescription(description)) return;
    if (IsPositionId(id)) SetDescription(plugin.positions[static_cast<uint32_t>(id)], description);
}

void QUORVEL_CDECL DeletePosition() {
    if (MissingArguments(1, "Usage: deleteposition <posid>")) return;
    const int32_t id = IntArgument(0);
    // Every later entry moves down one id.
    if (IsPositionId(id)) plugin.positions.Remove(static_cast<uint32_t>(id));
}

// Frees the storage as well; the next entry added gets id 0.
void QUORVEL_CDECL PurgePositions() { plugin.positions.Clear(); }

// Only the first argument, the file, is completed.
void QUORVEL_CDECL CompletePositionFile(int32_t argumentIndex) { CompleteFileName(argumentIndex); }

// In the order they are registered.
constexpr Command kPositionCommands[] = {
    {"getpos", &GetPos, "Shows an actor's position", nullptr},
    {"setpos", &SetPos, "Sets an actor's position", nullptr},
    {"loadpositions", &LoadPositionsCommand, "Loads positions from a file and appends them to current position list",
     &CompletePositionFile},
    {"savepositions", &SavePositionsCommand, "Saves positions to file", &CompletePositionFile},
    {"listpositions", &ListPositions, "Lists positions currently in position list", nullptr},
    {"addposition", &AddPosition, "Adds position of a specific object to position list", nullptr},
    {"updateposition", &UpdatePosition, "Updates a position entry", nullptr},
    {"editposition", &EditPosition, "Edits a position description", nullptr},
    {"deleteposition", &DeletePosition, "Deletes a position from position list", nullptr},
    {"purgepositions", &PurgePositions, "Deletes all positions from position list", nullptr},
};

}  // namespace

// Registers each command guarded, in the table's order.
void RegisterPositionCommands() {
    RegisterCommands<kPositionCommands>();
}

}  // namespace parlow
