// "//Room" blocks with their FX shapes, item map, walkmap and ";;Roomobject" blocks.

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
    bool ascii = true;
    for (char c : rawLine) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    const std::string converted = ascii ? std::string() : oneBytePerCharacter(rawLine);
    const std::string_view line = ascii ? std::string_view(rawLine) : converted;

    const bool fine = line.size() > kCoarseWalkmapMaxLength;
    const int columns = fine ? kWalkmapWidth : kCoarseWalkmapWidth;
    const int rows = fine ? kWalkmapHeight : kCoarseWalkmapHeight;
    // A fresh map has every cell blocked and no script flags: only the cells that differ are set.
    map.reset();
    size_t pos = 0;
    for (int x = 1; x <= columns; ++x) {
        for (int y = 1; y <= rows; ++y, pos += 2) {
            if (pos >= line.size() || line[pos] != '1') map.setBlocked(x, y, false);
            if (pos + 1 < line.size() && line[pos + 1] == '1') map.setHasScript(x, y, true);
        }
    }
}

void readRoomObject(ReadState& s, Rroom* room, std::string_view header) {
    GameFileReader& reader = s.reader;
    Rroomobj* obj = room ? room->objekt.at(room->maxobj + 1) : nullptr;
    if (!obj) {
        reader.skip(kRoomObjectBodyLines);
        return;
    }
    ++room->maxobj;
    *obj = Rroomobj{};
    obj->instance = lowerAscii(charsFrom(header, 14));
    obj->source = lowerAscii(reader.next());
    obj->sourcenum = s.objectDefs.find(obj->source);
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
