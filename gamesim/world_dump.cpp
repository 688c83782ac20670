// The simulated world as text: stable, one fact per line, in a fixed order,
// so tests and people can compare what commands did to it.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "gamedata/cheat_sites.h"
#include "gamedata/game_address.h"
#include "gamedata/game_objects.h"
#include "gamedata/game_vector.h"
#include "gamesim/simulated_game.h"

namespace gamesim {

using namespace gamedata;

namespace {

class DumpWriter {
public:
    // Each line is formatted into 512 bytes. Longer output is cut off by vsnprintf but still ends
    // with a newline.
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char line[512];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(line, sizeof line, format, arguments);
        va_end(arguments);
        text += line;
        text += '\n';
    }

    std::string text;
};

std::string Vector(const uint8_t* object, uint32_t offset) {
    const Vector3 v = ReadVector(object, offset);
    char text[96];
    std::snprintf(text, sizeof text, "%f %f %f", v.x, v.y, v.z);
    return text;
}

}  // namespace

// The order is fixed: version, money (or "record 0"), camera, then objects by array index, cheat
// sites, and finally the calls in the order they were made.
std::string SimulatedGame::Dump() const {
    DumpWriter dump;
    dump.Line("version %d", build.version);
    const uint8_t* record = Record();
    if (record != nullptr) dump.Line("money %d", ReadField<int32_t>(record, kRecordMoney));
    else dump.Line("record 0");
    dump.Line("camera %s", Vector(GamePointer(build.addresses.cameraForward), 0).c_str());

    const CarFields& car = build.car;
    const ObjectArray objects = Objects();
    for (uint32_t i = 0; i < objects.count; ++i) {
        const uint8_t* object = objects.Entry(i);
        // Empty entries are skipped, but the lines that are printed keep the real array index.
        if (object == nullptr) continue;
        const uint32_t type = ReadField<uint32_t>(object, kObjectType);
        dump.Line("object %u type %u position %s direction %s", i, type, Vector(object, kObjectPosition).c_str(),
                  Vector(object, kObjectDirection).c_str());
        if (type == kTypePlayer || type == kTypeActor) {
            // The seat is named by its array index; "-" stands for no car or a car that is not in
            // the array.
            const uint8_t* seat = ReadObject(object, kActorCar);
            dump.Line("actor %u car %s items %d lock %u", i, seat != nullptr ? NameOf(seat).c_str() : "-",
                      ReadField<int32_t>(object, kActorItemCount), ReadField<uint8_t>(object, kPlayerInputLock));
            std::string properties;
            for (uint32_t p = 0; p < kActorPropertyCount; ++p)
                properties += " " + std::to_string(ReadField<float>(object, kActorProperties + 4 * p));
            dump.Line("properties %u%s", i, properties.c_str());
            for (uint32_t s = 0; s < kActorSlotCount; ++s) {
                const uint32_t at = kActorSlots + s * kActorSlotSize;
                const uint32_t words[4] = {ReadField<uint32_t>(object, at), ReadField<uint32_t>(object, at + 4),
                                           ReadField<uint32_t>(object, at + 8), ReadField<uint32_t>(object, at + 12)};
                // A slot is printed only when one of its four words is non-zero. The default
                // player gives "slot 0 0 6 6 30 0".
                if ((words[0] | words[1] | words[2] | words[3]) != 0)
                    dump.Line("slot %u %u %u %u %u %u", i, s, words[0], words[1], words[2], words[3]);
            }
        } else if (type == kTypeCar) {
            // The car line prints fields at this build's car offsets. damageFlags is shown as two
            // hex digits.
            dump.Line("car %u position %s forward %s up %s speed %s fuel %f engine %u %u power %f health %f damage "
                      "0x%02X collisions %u %u %u",
                      i, Vector(object, car.position).c_str(), Vector(object, car.forward).c_str(),
                      Vector(object, car.up).c_str(), Vector(object, car.speed).c_str(),
                      ReadField<float>(object, car.fuel), ReadField<uint8_t>(object, car.engineRunning),
                      ReadField<uint8_t>(object, car.engineRunning2), ReadField<float>(object, car.powerFactor),
                      ReadField<float>(object, car.health), ReadField<uint8_t>(object, car.damageFlags),
                      ReadField<uint8_t>(object, car.collisions[0]), ReadField<uint8_t>(object, car.collisions[1]),
                      ReadField<uint8_t>(object, car.collisions[2]));
        }
    }

    for (const Cheat& cheat : kCheats) {
        for (uint32_t i = 0; i < cheat.siteCount; ++i) {
            const CheatSite& site = cheat.sites[i];
            const uint8_t* code = GamePointer(site.address[build.version]);
            std::string bytes;
            char byte[4];
            // Each site is printed with the bytes in game memory now, not the bytes written at
            // layout, so changes made by a command show up.
            for (uint32_t b = 0; b < site.length; ++b) {
                std::snprintf(byte, sizeof byte, " %02X", code[b]);
                bytes += byte;
            }
            dump.Line("site 0x%08X%s", site.address[build.version], bytes.c_str());
        }
    }
    for (const std::string& call : calls) dump.Line("call %s", call.c_str());
    return dump.text;
}

bool SimulatedGame::WriteDump(const std::string& path) const {
    // Binary mode writes the text byte for byte, with no newline translation.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const std::string dump = Dump();
    const bool written = std::fwrite(dump.data(), 1, dump.size(), file) == dump.size();
    // fclose runs even after a short write, so the file is always closed. Success needs both the
    // whole write and a clean close.
    return std::fclose(file) == 0 && written;
}

}  // namespace gamesim
