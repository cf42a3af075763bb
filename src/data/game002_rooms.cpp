// "//Room" blocks with their FX shapes, item map, walkmap and ";;Roomobject" blocks.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "data/game002_blocks.h"

namespace qm::game002 {

namespace {

constexpr size_t kRoomBodyLines = 38;
constexpr size_t kRoomObjectBodyLines = 8;
constexpr std::string_view kRoomObjectHeader = ";;Roomobject";
// Walkmap lines up to this length hold the coarse map.
constexpr size_t kCoarseWalkmapMaxLength = 15000;

void readFxShape(GameFileReader& reader, Rfxshape& fx) {
    FieldCursor flags(reader.next());
    fx.active = reader.boolean(flags.next());
    if (std::string_view useroompos = flags.next(); !useroompos.empty())
        fx.useroompos = reader.boolean(useroompos);
    fx.style = reader.nextInt();
    fx.roomname = reader.next();
    fx.middle = reader.nextInt();
    fx.mirrorview.x = reader.nextInt();
    fx.mirrorview.y = reader.nextInt();
    const int32_t strength = reader.nextInt();
    fx.strength = strength == 0 ? 1u : static_cast<uint32_t>(strength);
    FieldCursor corners(reader.next());
    for (int k = 1; k <= 4; ++k) {
        fx.ecken[k].x = reader.wholeNumber(corners.next());
        fx.ecken[k].y = reader.wholeNumber(corners.next());
    }
}

void readItemMap(ReadState& s, Rroom& room) {
    GameFileReader& reader = s.reader;
    FieldCursor fields(reader.next());
    room.itemmap.left = reader.wholeNumber(fields.next());
    room.itemmap.top = reader.wholeNumber(fields.next());
    room.itemmap.right = reader.wholeNumber(fields.next());
    room.itemmap.bottom = reader.wholeNumber(fields.next());
    const std::string_view width = fields.next();
    room.itemwidth = width.empty() ? 1.0 : reader.real(width);
    const std::string_view height = fields.next();
    room.itemheight = height.empty() ? 1.0 : reader.real(height);
    const std::string_view spacing = fields.next();
    room.itemspacing =
        spacing.empty() ? defaultItemSpacing(s.options.gameWidth) : reader.wholeNumber(spacing);
}

// Whether every byte is below 0x80; eight at a time, as a walkmap line is long.
bool isAscii(std::string_view text) {
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        high |= word;
    }
    for (; i < text.size(); ++i)
        high |= static_cast<unsigned char>(text[i]);
    return (high & 0x8080808080808080ull) == 0;
}

// One byte per character of a UTF-8 line: other than ASCII characters become 0x80, which
// is neither "1" nor anything else the walkmap looks for.
std::string oneBytePerCharacter(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else if (byte >= 0xC0) {
            out += '\x80';  // the lead byte of a character; continuation bytes are dropped
        }
    }
    return out;
}

// Two characters per cell, column by column; the first "1" = blocked, the second "1" = the
// cell has a script. Characters missing at the end leave their cells free.
void readWalkmap(std::string_view rawLine, Walkmap& map) {
    const bool ascii = isAscii(rawLine);
    std::string converted = ascii ? std::string() : oneBytePerCharacter(rawLine);
    std::string_view line = ascii ? std::string_view(rawLine) : converted;

    const bool fine = line.size() > kCoarseWalkmapMaxLength;
    const std::size_t columns = fine ? kWalkmapWidth : kCoarseWalkmapWidth;
    const std::size_t rows = fine ? kWalkmapHeight : kCoarseWalkmapHeight;
    // A short line is padded with free cells, so every cell below has its two characters.
    if (line.size() < 2 * columns * rows) {
        if (ascii) converted.assign(line);
        converted.resize(2 * columns * rows, '0');
        line = converted;
    }

    // The line is read in order, a column at a time, setting the cells' bits in the rows; cells
    // outside the map's part of the grid stay blocked without a script, as in a fresh map.
    Walkmap::Bits free{};
    Walkmap::Bits hasScript{};
    constexpr std::size_t kWordsPerRow = kWalkmapWidth / 64;
    // Most of a map is runs of free or blocked cells without scripts: four cells at a time are
    // compared with those whole.
    constexpr std::uint64_t kFourFree = 0x3030303030303030;     // "00000000"
    constexpr std::uint64_t kFourBlocked = 0x3031303130313031;  // "10101010", read little-endian
    static_assert(kWalkmapHeight % 4 == 0 && kCoarseWalkmapHeight % 4 == 0);
    const bool littleEndian = std::endian::native == std::endian::little;
    const char* cell = line.data();
    for (std::size_t x = 0; x < columns; ++x) {
        const std::size_t word = x / 64;
        const std::uint64_t mask = std::uint64_t{1} << (x % 64);
        std::uint64_t* freeRow = free.data() + word;
        std::uint64_t* scriptRow = hasScript.data() + word;
        for (std::size_t y = 0; y < rows; y += 4, cell += 8) {
            std::uint64_t four;
            std::memcpy(&four, cell, sizeof four);
            std::uint64_t* freeCell = freeRow + y * kWordsPerRow;
            if (littleEndian && four == kFourBlocked) continue;  // blocked without scripts
            if (littleEndian && four == kFourFree) {
                freeCell[0] |= mask;
                freeCell[kWordsPerRow] |= mask;
                freeCell[2 * kWordsPerRow] |= mask;
                freeCell[3 * kWordsPerRow] |= mask;
                continue;
            }
            std::uint64_t* scriptCell = scriptRow + y * kWordsPerRow;
            for (std::size_t k = 0; k < 4; ++k) {
                const char* c = cell + 2 * k;
                if (c[0] != '1') freeCell[k * kWordsPerRow] |= mask;
                if (c[1] == '1') scriptCell[k * kWordsPerRow] |= mask;
            }
        }
    }
    Walkmap::Bits blocked;
    for (std::size_t i = 0; i < blocked.size(); ++i)
        blocked[i] = ~free[i];
    map.reset();
    map.setFlags(blocked, hasScript);
}

void readRoomObject(ReadState& s, Rroom* room, std::string_view header) {
    GameFileReader& reader = s.reader;
    // A record made now is fresh; one the room had already is reset.
    const bool made = room && !room->objekt.stored(room->maxobj + 1);
    Rroomobj* obj = room ? room->objekt.at(room->maxobj + 1) : nullptr;
    if (!obj) {
        reader.skip(kRoomObjectBodyLines);
        return;
    }
    ++room->maxobj;
    if (!made) *obj = Rroomobj{};
    obj->instance = lowerAscii(charsFrom(header, 14));
    obj->source = lowerAscii(reader.next());
    obj->sourcenum = s.objectDefs.first(obj->source);
    const int32_t x = reader.nextInt();
    obj->position.x = static_cast<float>(x);
    obj->sollpos.x = x;
    const int32_t y = reader.nextInt();
    obj->position.y = static_cast<float>(y);
    obj->sollpos.y = y;
    obj->zustand = reader.nextInt();
    obj->doscriptline = true;
    obj->viewstyle = reader.nextInt();
    obj->viewpoint = reader.nextInt();
    obj->middleplus = 2 * obj->viewpoint;
    // An empty line keeps twice the view point.
    if (const std::string_view line = reader.next();
        line.find_first_not_of(' ') != std::string::npos)
        obj->middleplus = reader.wholeNumber(line);
    reader.skip(1);
}

}  // namespace

bool readRoom(ReadState& s, std::string_view header) {
    GameFileReader& reader = s.reader;
    Rroom* room = takeRecord(s.world.rooms, s.stored.rooms, reader, kRoomBodyLines);
    if (room) {
        room->name = lowerAscii(charsFrom(header, 8));
        s.rooms.add(room->name, s.stored.rooms);
        room->maxobj = 0;
        room->light.fill(255);
        room->lightist.fill(255);
        room->fxshape = Rroom::defaultFxShapes();

        room->width = reader.nextInt();
        room->height = reader.nextInt();
        room->wx = roomWx(s.options.widescreen, s.options.gameWidth, room->width);
        room->position.x = reader.nextInt();
        room->sollpos.x = room->position.x;
        room->position.y = reader.nextInt();
        room->sollpos.y = room->position.y;
        room->deepline1 = reader.nextInt();
        room->deepline2 = reader.nextInt();
        room->zoomfactor = reader.nextInt();
        room->mainimage = reader.next();
        room->paraimage = reader.next();
        room->doppelwalkmap = reader.nextBool();

        FieldCursor light(reader.next());  // blue; green; red
        for (int channel = 3; channel >= 1; --channel) {
            room->light[channel] = reader.wholeNumber(light.next());
            room->lightist[channel] = room->light[channel];
        }
        for (Rfxshape& fx : room->fxshape)
            readFxShape(reader, fx);
        room->has_itemmap = reader.nextBool();
        readItemMap(s, *room);
        readWalkmap(reader.next(), room->walkmap);
    }

    while (!reader.atEnd()) {
        const std::string_view line = reader.next();
        if (!startsWith(line, kRoomObjectHeader)) return true;
        readRoomObject(s, room, line);
    }
    return false;
}

}  // namespace qm::game002
