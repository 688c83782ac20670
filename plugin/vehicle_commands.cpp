/*
 * Console commands that act on the game's cars. Each command reads its arguments through the
 * plugin's command accessor, finds a car with ResolveCar or from the player's seat, and writes
 * vectors and fields at offsets taken from the running build's CarFields. The set and add variants
 * of speed and rotation each share one template, chosen by a bool parameter, so both variants run
 * the same argument checks. The tempomat commands only change plugin.tempomat; HoldTempomat, run
 * once a frame, is what writes the player's car speed from it. Registration goes through the
 * kVehicleCommands table.
 */
#include "plugin/vehicle_commands.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "gamedata/game_address.h"
#include "gamedata/game_calls.h"
#include "gamedata/game_objects.h"
#include "platform/regular_file.h"
#include "plugin/alias_table.h"
#include "plugin/car_spawn.h"
#include "plugin/completion.h"
#include "plugin/game_access.h"
#include "plugin/guarded.h"
#include "plugin/vector3.h"

namespace parlow {

using namespace gamedata;

namespace {

// Pi divided by 180, kept as a double so that the sine and cosine are taken in double before being
// narrowed to float.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The car the player sits in, or null.
uint8_t* PlayersCar() {
    const uint8_t* player = FindPlayer();
    // Callers such as the tempomat treat an unseated player the same way as no player at all.
    return player != nullptr ? CarOf(player) : nullptr;
}

// The lower-case axis letter of a text argument, 0 when missing.
char AxisArgument(int32_t index) {
    const char* text = TextArgument(index);
    // Only the first character is looked at, so "x" and "xyz" both name the x axis; a missing
    // argument gives the NUL, which Component and the rotation switch both reject.
    return text != nullptr ? text[0] : '\0';
}

// The component of v an axis letter names, null for any other letter.
float* Component(Vector3& v, char axis) {
    switch (axis) {
    case 'x': return &v.x;
    case 'y': return &v.y;
    case 'z': return &v.z;
    default: return nullptr;
    }
}

// R(n, a) applied to v, the rotation as the game's own code wrote it.
Vector3 Rotate(Vector3 n, float degrees, Vector3 v) {
    // The angle is converted to radians in double, and only the sine and cosine are narrowed to
    // float.
    const double radians = degrees * kRadiansPerDegree;
    const float s = static_cast<float>(std::sin(radians)), c = static_cast<float>(std::cos(radians)), t = 1.0f - c;
    // Worked example: with n = (0,1,0) and 90 degrees, s = 1, c is about 0 and t is about 1, so v
    // = (0,0,1) comes out as about (-1,0,0).
    const float m[9] = {
        n.x * n.x * t + c,       n.z * s + n.x * n.y * t, n.x * n.z * t - n.y * s,
        n.x * n.y * t - n.z * s, n.y * n.y * t + c,       n.x * s + n.y * n.z * t,
        n.y * s + n.x * n.z * t, n.y * n.z * t - n.x * s, n.z * n.z * t + c,
    };
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
            m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

// The running build's car field offsets.
const CarFields& Fields() { return plugin.build->car; }

void QUORVEL_CDECL CreateCar() {
    // Only the model is required; an alias found in plugin.aliases replaces the typed name, and a
    // name with no alias goes to SpawnCar as typed.
    if (MissingArguments(1, "Usage: createcar <model>")) return;
    const char* typed = TextArgument(0);
    const char* alias = plugin.aliases.Find(typed);
    const char* model = alias != nullptr ? alias : typed;
    // A null text argument is passed as an empty name rather than null.
    uint8_t* car = SpawnCar(*plugin.build, model != nullptr ? model : "", kTypeCar);
    if (car == nullptr) {
        plugin.console->Print("Unable to spawn %s!", model != nullptr ? model : "");
        return;
    }
    // Beside the player, heading where the player (or the player's car)
    // heads; with no player the car stays where the game put it.
    const uint8_t* player = FindPlayer();
    if (player == nullptr) return;
    const uint8_t* seat = CarOf(player);
    // The same kObjectPosition and kObjectDirection offsets are read whether source is the seated
    // car or the player, while the new car is written through the build's car field offsets.
    const uint8_t* source = seat != nullptr ? seat : player;
    WriteVector(car, Fields().position, ReadVector(source, kObjectPosition));
    WriteVector(car, Fields().forward, ReadVector(source, kObjectDirection));
}

// carsetspeed and caraddspeed: the speed along the forward vector, or one
// component of it.
template <bool Adding>
void ChangeSpeed(const char* usage) {
    if (MissingArguments(2, usage)) return;
    const int32_t count = plugin.commands->GetArgCount();
    uint8_t* car = ResolveCar(IntArgument(0));
    // Two arguments mean a speed along forward and three mean one axis; more than three do
    // nothing, though the car lookup has already run.
    if (car == nullptr || count > 3) return;
    const uint32_t at = Fields().speed;
    Vector3 speed = ReadVector(car, at);
    if (count == 2) {
        // Example: forward (0,0,1) and value 20 give (0,0,20); carsetspeed replaces the speed with
        // it, while caraddspeed adds it to the current speed.
        const Vector3 along = Scale(ReadVector(car, Fields().forward), FloatArgument(1));
        speed = Adding ? Add(speed, along) : along;
    } else if (float* component = Component(speed, AxisArgument(1))) {
        *component = Adding ? *component + FloatArgument(2) : FloatArgument(2);
    }
    // Written back even when the axis letter named no component; in that case the speed is
    // rewritten unchanged.
    WriteVector(car, at, speed);
}

void QUORVEL_CDECL CarSetSpeed() {
    ChangeSpeed<false>("Usage: carsetspeed <id> <value>\nUsage: carsetspeed <id> <axis> <value>");
}

void QUORVEL_CDECL CarAddSpeed() {
    ChangeSpeed<true>("Usage: caraddspeed <id> <value>\nUsage: caraddspeed <id> <axis> <value>");
}

// carsetrot and caraddrot: turns the forward vector about the car's side
// (x) or up vector (y), or the up vector about the forward vector (z); set
// turns from a level start, add from where the car points now.
template <bool Adding>
void ChangeRotation(const char* usage) {
    if (MissingArguments(3, usage)) return;
    const char axis = AxisArgument(1);
    // All arguments are read before the car is resolved, and an unknown axis still resolves the
    // car but writes nothing.
    const float angle = FloatArgument(2);
    uint8_t* car = ResolveCar(IntArgument(0));
    if (car == nullptr) return;
    const CarFields& fields = Fields();
    const Vector3 forward = ReadVector(car, fields.forward), up = ReadVector(car, fields.up);
    // Example: up (0,1,0) and forward (0,0,1) give a side of (1,0,0).
    const Vector3 side = Cross(up, forward);
    switch (axis) {
    // For set, x starts from side crossed with kUp, y from kAxisX crossed with up, and z from kUp
    // itself, so the angle is measured from a level start and not from the current heading; with
    // the example side, both x and y start from (0,0,1).
    case 'x': WriteVector(car, fields.forward, Rotate(side, angle, Adding ? forward : Cross(side, kUp))); break;
    case 'y': WriteVector(car, fields.forward, Rotate(up, angle, Adding ? forward : Cross(kAxisX, up))); break;
    case 'z': WriteVector(car, fields.up, Rotate(forward, angle, Adding ? up : kUp)); break;
    default: break;
    }
}

void QUORVEL_CDECL CarSetRotation() {
    ChangeRotation<false>("Usage: carsetrot <id> <axis> <angle>");
}

void QUORVEL_CDECL CarAddRotation() {
    ChangeRotation<true>("Usage: caraddrot <id> <axis> <angle>");
}

// The car of the first argument, after the usage check; null when either fails.
uint8_t* CarForSetter(const char* usage) {
    // Shared by the setters that take <id> <value>; a failed usage check returns before any car
    // lookup.
    if (MissingArguments(2, usage)) return nullptr;
    return ResolveCar(IntArgument(0));
}

void QUORVEL_CDECL CarSetDamageFlag() {
    // The value is multiplied by 64 in 32 bits and then cut to a byte: 1 gives 64, 2 gives 128, 3
    // gives 192, and 4 wraps to 0.
    if (uint8_t* car = CarForSetter("Usage: carsetdamageflag <id> <value>"))
        WriteField(car, Fields().damageFlags, static_cast<uint8_t>(static_cast<uint32_t>(IntArgument(1)) * 64u));
}

void QUORVEL_CDECL CarSetCollisions() {
    uint8_t* car = CarForSetter("Usage: carsetcollisions <id> <value>");
    if (car == nullptr) return;
    // Any non-zero value turns collisions on.
    const bool on = IntArgument(1) != 0;
    for (uint32_t i = 0; i < 3; ++i) {
        // Each of the three fields gets the build's own on byte, or 1 minus it when off: an on
        // byte of 1 writes 0 for off, and an on byte of 0 writes 1.
        const uint8_t onValue = plugin.build->collisionsOn[i];
        WriteField<uint8_t>(car, Fields().collisions[i], on ? onValue : static_cast<uint8_t>(1 - onValue));
    }
}

void QUORVEL_CDECL CarSetFuel() {
    if (uint8_t* car = CarForSetter("Usage: carsetfuel <id> <on>")) WriteField(car, Fields().fuel, FloatArgument(1));
}

void QUORVEL_CDECL CarSetEngine() {
    uint8_t* car = CarForSetter("Usage: carsetengine <id> <on>");
    if (car == nullptr) return;
    // The integer is cut to a byte and written to both engine fields, so 256 writes 0 to each.
    const auto running = static_cast<uint8_t>(IntArgument(1));
    WriteField(car, Fields().engineRunning, running);
    WriteField(car, Fields().engineRunning2, running);
}

void QUORVEL_CDECL CarSetEnginePowerFactor() {
    if (uint8_t* car = CarForSetter("Usage: carsetenginepowerfactor <id> <value>"))
        WriteField(car, Fields().powerFactor, FloatArgument(1));
}

void QUORVEL_CDECL CarSetHealth() {
    if (uint8_t* car = CarForSetter("Usage: carsethealth <id> <value>"))
        WriteField(car, Fields().health, FloatArgument(1));
}

// The speed of the player's car now, when the player sits in one.
void TakePlayersSpeed() {
    // With no seated player, the target keeps whatever value it had before.
    if (const uint8_t* car = PlayersCar()) plugin.tempomat.target = Length(ReadVector(car, Fields().speed));
}

void QUORVEL_CDECL CarSetTempomat() {
    if (MissingArguments(1, "Usage: carsettempomat <set>")) return;
    if (IntArgument(0) == 0) {
        // Zero replaces the whole tempomat with what Tempomat{} gives, target included.
        plugin.tempomat = Tempomat{};
        return;
    }
    plugin.tempomat.enabled = true;
    TakePlayersSpeed();
}

void QUORVEL_CDECL ResumeTempomat() {
    // Only a tempomat that SuspendTempomat suspended is resumed; the target is taken again from
    // the car's current speed, so the speed reached while suspended is the one held.
    if (!plugin.tempomat.suspended) return;
    plugin.tempomat.suspended = false;
    plugin.tempomat.enabled = true;
    TakePlayersSpeed();
}

void QUORVEL_CDECL SuspendTempomat() {
    // Suspending only works while the tempomat is enabled, so a disabled tempomat stays off
    // through both press and release.
    if (!plugin.tempomat.enabled) return;
    plugin.tempomat.suspended = true;
    plugin.tempomat.enabled = false;
}

void QUORVEL_CDECL RepairCar() {
    if (MissingArguments(1, "Usage: repaircar <id>")) return;
    uint8_t* car = ResolveCar(IntArgument(0));
    // The two integers are passed to the game's repair method as they stand.
    if (car != nullptr) CallMethod<void>(plugin.build->addresses.repairCar, car, int32_t{0}, int32_t{1});
}

void QUORVEL_CDECL LoadAlias() {
    if (MissingArguments(1, "Usage: loadalias <file>")) return;
    const char* path = TextArgument(0);
    // Only a regular file of at most platform::kMaxTextFileLength bytes is opened.
    std::FILE* file = platform::OpenRegularFile(path, "r", platform::kMaxTextFileLength);
    if (file == nullptr) {
        plugin.console->Print("Unable to open %s!", path != nullptr ? path : "");
        return;
    }
    // Bad lines are reported through the callback with the line number Load passes; the file is
    // closed before the result is printed, so a failed read still releases it.
    const bool read = plugin.aliases.Load(file, [](int line) { plugin.console->Print("Error in line %d!", line); });
    std::fclose(file);
    if (!read) plugin.console->Print("Unable to read %s!", path);
}

void QUORVEL_CDECL CompleteAlias(int32_t argumentIndex) {
    // Only the first argument, the model name, is completed from the aliases.
    if (argumentIndex != 0) return;
    // names lives until CompleteFromAliases returns, because only its data pointer and size are
    // passed.
    const std::vector<const char*> names = plugin.aliases.Names();
    CompleteFromAliases(argumentIndex, names.data(), static_cast<uint32_t>(names.size()));
}

// In the order they are registered.
constexpr Command kVehicleCommands[] = {
    {"createcar", &CreateCar, "Spawns a car", &CompleteAlias},
    {"carsetspeed", &CarSetSpeed, "Sets vehicle's speed", nullptr},
    {"caraddspeed", &CarAddSpeed, "Adds vehicle's speed", nullptr},
    {"carsetrot", &CarSetRotation, "Sets vehicle's rotation", nullptr},
    {"caraddrot", &CarAddRotation, "Adds vehicle's rotation", nullptr},
    {"carsetdamageflag", &CarSetDamageFlag, "Sets vehicle's damage-proof flags", nullptr},
    {"carsetcollisions", &CarSetCollisions, "En/Disables Collisions with actors & vehicles", nullptr},
    {"carsetfuel", &CarSetFuel, "Sets vehicle's gas status", nullptr},
    {"carsetengine", &CarSetEngine, "Turns vehicle's engine on/off", nullptr},
    {"carsetenginepowerfactor", &CarSetEnginePowerFactor, "Sets vehicle's engine power factor", nullptr},
    {"carsethealth", &CarSetHealth, "Sets vehicle's engine health", nullptr},
    {"carsettempomat", &CarSetTempomat, "Enables/Disables tempomat", nullptr},
    {"-cardisabletempomat", &ResumeTempomat, "Enables tempomat", nullptr},
    {"+cardisabletempomat", &SuspendTempomat, "Disables tempomat", nullptr},
    {"repaircar", &RepairCar, "Repairs a vehicle", nullptr},
    {"loadalias", &LoadAlias, "Loads model name aliases", &CompleteFileName},
};

}  // namespace

void HoldTempomat() {
    // A target below kShortest counts as off, so a tempomat enabled while standing still or
    // outside a car does nothing.
    if (!plugin.tempomat.enabled || plugin.tempomat.target < kShortest) return;
    uint8_t* car = PlayersCar();
    if (car == nullptr) return;
    const uint32_t at = Fields().speed;
    // The direction of the current speed is kept and its length is set to target: a speed of
    // (3,0,4), length 5, with target 10 gives (6,0,8); a speed no longer than kShortest is scaled
    // as it stands.
    WriteVector(car, at, Scale(NormalisedIfLong(ReadVector(car, at)), plugin.tempomat.target));
}

void RegisterVehicleCommands() {
    // Commands are registered in the order of the table, which is passed to the template itself.
    RegisterCommands<kVehicleCommands>();
}

}  // namespace parlow
