// "//Rcharacter" blocks: a character placed in the game.

#include "data/game002_blocks.h"

namespace qm::game002 {

namespace {
constexpr size_t kCharacterBodyLines = 6;
}

void readCharacter(ReadState& s, std::string_view header) {
    GameFileReader& reader = s.reader;
    Rroomchar* ch = takeRecord(s.world.chars, s.stored.characters, reader, kCharacterBodyLines);
    if (!ch) return;
    *ch = Rroomchar{};
    ch->instance = lowerAscii(charsFrom(header, 14));
    ch->source = lowerAscii(reader.next());
    ch->sourcenum = s.looks.first(ch->source);
    ch->iswhere = lowerAscii(reader.next());
    ch->position.x = static_cast<float>(reader.nextInt());
    ch->position.y = static_cast<float>(reader.nextInt());
    ch->startdirection = static_cast<uint8_t>(reader.nextInt());
    ch->aktion = startAktion(ch->startdirection);
    ch->moveable = reader.nextBool();

    // An unknown look reads as an empty one.
    const Rcharacter& look = s.world.looks.get(ch->sourcenum);
    ch->charzoom_ist = look.charzoom;
    ch->charzoom_soll = look.charzoom;
    ch->walksound_name = look.walksound_name;
    ch->hasbored = lookHasBored(look);

    // The cell under the position as written, with the room's cell size when the room has
    // been read already (the coarse size otherwise).
    const int room = s.rooms.first(ch->iswhere);
    const double cellSize =
        room > 0 ? walkmapCellSize(s.world.rooms.get(room), s.world.globals.GameHeight)
                 : static_cast<double>(s.world.gridUnit());
    ch->walkto = cellOfPoint(ch->position.x, ch->position.y, 0.0, 0.0, cellSize);
    ch->lastpos = ch->walkto;

    // The character stands where the file puts it, moved by the centre offset of its look's
    // start direction.
    const TPoint middle = look.middle[ch->startdirection];
    ch->position.x += static_cast<float>(middle.x);
    ch->position.y += static_cast<float>(middle.y);
}

}  // namespace qm::game002
