// "//Object" blocks (object definitions) and "//Character" blocks (looks): both hold rows of
// 30 animation frames of three lines each.

#include "data/game002_blocks.h"

namespace qm::game002 {

namespace {

using namespace std::string_view_literals;

constexpr size_t kFrameLines = 3;
constexpr size_t kObjectBodyLines = 3 + kObjectStates * (kObjectFrames * kFrameLines + 1);
constexpr size_t kLookBodyLines = 10 + kLookAnimations * (4 + kLookFrames * kFrameLines + 1);
// An unused frame as the editor writes it: no images, no offsets, no script line.
constexpr GameFileReader::ExactLines kUnusedFrame("\r\n\r\n0;0;0;0;\r\n");

// Reads the 30 frames of one state or animation into row `row` of a cleared grid and returns
// the row's frame count (0 when every frame is empty). Only frames that differ from the
// default are stored.
template <class Grid>
int readFrameRow(ReadState& s, Grid& grid, int row) {
    GameFileReader& reader = s.reader;
    int last = 0;
    for (int k = 1; k <= Grid::kCols; ++k) {
        // Most frames of a game are unused and written the same way: nothing to store.
        if (reader.skipExactly(kUnusedFrame)) continue;
        const std::string_view image1 = reader.next();
        const std::string_view image2 = reader.next();
        const std::string_view numbers = reader.next();
        if (image1.empty() && image2.empty() && (numbers == "0;0;0;0;"sv || numbers == "0;0;0;0"sv))
            continue;
        FieldCursor fields(numbers);
        const int32_t x1 = reader.wholeNumber(fields.next());
        const int32_t y1 = reader.wholeNumber(fields.next());
        const int32_t x2 = reader.wholeNumber(fields.next());
        const int32_t y2 = reader.wholeNumber(fields.next());
        const std::string_view skript = fields.next();

        const bool shows = !image1.empty() || !image2.empty() || !skript.empty();
        if (shows) last = k;
        if (!shows && x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0) continue;
        Rframe* frame = grid.at(row, k);
        frame->image1 = image1;
        frame->image2 = image2;
        frame->skriptzeile = s.restoreSemicolons(skript);
        frame->x1 = x1;
        frame->y1 = y1;
        frame->x2 = x2;
        frame->y2 = y2;
        frame->image1num = kImageUnresolved;
        frame->image2num = kImageUnresolved;
    }
    return last;
}

}  // namespace

void readObjectDef(ReadState& s, std::string_view header) {
    GameFileReader& reader = s.reader;
    Robj* obj = takeRecord(s.world.objs, s.stored.objects, reader, kObjectBodyLines);
    if (!obj) return;
    obj->name = lowerAscii(charsFrom(header, 10));
    s.objectDefs.add(obj->name, s.stored.objects);
    obj->width = static_cast<uint16_t>(reader.nextInt());
    obj->height = static_cast<uint16_t>(reader.nextInt());
    obj->drawadd = reader.nextBool();
    obj->frame.clear();
    for (int state = 1; state <= kObjectStates; ++state) {
        // A state without frames keeps the count it had.
        if (int count = readFrameRow(s, obj->frame, state)) {
            obj->ani_count[state] = static_cast<uint8_t>(count);
        }
        obj->animspeed[state] = static_cast<uint8_t>(reader.nextInt());
    }
}

void readLook(ReadState& s, std::string_view header) {
    GameFileReader& reader = s.reader;
    Rcharacter* look = takeRecord(s.world.looks, s.stored.looks, reader, kLookBodyLines);
    if (!look) return;
    look->name = lowerAscii(charsFrom(header, 13));
    s.looks.add(look->name, s.stored.looks);
    look->textcolor = reader.nextInt();
    look->walkspeed = reader.nextInt();
    look->dontzoom = reader.nextBool();
    look->useleft = reader.nextBool();
    look->memres = reader.nextBool();
    look->ghost = reader.nextBool();
    look->walksound_name = reader.next();
    FieldCursor extras(reader.next());
    for (int k = 1; k <= kLookExtraNames; ++k)
        look->extranames[k] = lowerAscii(extras.next());
    look->defaultfont = reader.nextInt();
    look->charzoom = reader.nextInt();
    look->frame.clear();
    for (int anim = 1; anim <= kLookAnimations; ++anim) {
        look->width[anim] = static_cast<uint16_t>(reader.nextInt());
        look->height[anim] = static_cast<uint16_t>(reader.nextInt());
        look->middle[anim].x = reader.nextInt();
        look->middle[anim].y = reader.nextInt();
        // An animation without frames keeps the count it had.
        if (int count = readFrameRow(s, look->frame, anim)) {
            look->ani_count[anim] = static_cast<uint8_t>(count);
        }
        look->animspeed[anim] = static_cast<uint8_t>(reader.nextInt());
    }
}

}  // namespace qm::game002
