// "//Item" blocks: ten states of 25 frame lines and an animation speed each.

#include "data/game002_blocks.h"

namespace qm::game002 {

namespace {
// With ten states of 25 frame lines and one speed line, 260 lines are passed over when the item
// table is full.
constexpr size_t kItemBodyLines = kItemStates * (kItemFrames + 1);
}

void readItem(ReadState& s, std::string_view header) {
    GameFileReader& reader = s.reader;
    RItem* item = takeRecord(s.world.items, s.stored.items, reader, kItemBodyLines);
    if (!item) return;
    *item = RItem{};
    item->name = lowerAscii(charsFrom(header, 8));
    for (int state = 1; state <= kItemStates; ++state) {
        for (int f = 1; f <= kItemFrames; ++f) {
            FieldCursor fields(reader.next());
            std::string_view image1 = fields.next();
            std::string_view image2 = fields.next();
            // The line is already consumed, so skipping an empty frame keeps the reader in step.
            if (image1.empty() && image2.empty()) continue;
            item->frame.set(state, f, RItemFrame{std::string(image1), s.restoreSemicolons(image2)});
        }
        item->animspeed[state] = reader.nextInt();
        // Counted after the state's frames are stored, since frameCount works from the grid.
        item->ani_count[state] = frameCount(item->frame, state);
    }
}

}  // namespace qm::game002
